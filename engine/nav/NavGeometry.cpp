/*
 * Collects triangles in flat vertex and index arrays and turns a transformed unit cube into twelve
 * of them.
 */
#include "engine/nav/NavGeometry.h"

#include <array>
#include <utility>

namespace engine {

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  // Taken before the vertices are added. No vertex is shared, so the first triangle uses 0, 1, 2
  // and the second 3, 4, 5.
  const int base = vertexCount();
  for (const Vec3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddBox(const Mat4& toWorld) {
  auto corner = [&](float x, float y, float z) { return Vec3(toWorld * Vec4(x, y, z, 1.0f)); };
  const Vec3 centre = corner(0, 0, 0);
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-0.5f, 0.5f}) {
      Vec3 q[4];
      // Together u and v walk round the face, so 0-1-2 and 0-2-3 split it along a diagonal. With
      // axis 1 and side 0.5, y is fixed and z and x vary: the top face.
      const float u[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
      const float v[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
      for (int i = 0; i < 4; ++i) {
        Vec3 p;
        p[axis] = side;
        p[(axis + 1) % 3] = u[i];
        p[(axis + 2) % 3] = v[i];
        q[i] = corner(p.x, p.y, p.z);
      }
      const Vec3 outward = (q[0] + q[2]) * 0.5f - centre;
      for (auto [i, j, k] : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        // Mirrored transforms flip the winding: fix it against the outward direction.
        if (glm::dot(glm::cross(q[j] - q[i], q[k] - q[i]), outward) < 0) std::swap(j, k);
        AddTriangle(q[i], q[j], q[k]);
      }
    }
  }
}

}  // namespace engine
