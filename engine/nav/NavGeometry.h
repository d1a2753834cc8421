#pragma once
// Triangles to bake a navigation mesh from, in world space. Faces wound so that their
// normal ((v1 - v0) x (v2 - v0)) points out of the solid; upward faces are walkable.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle

  // A box: the unit cube (-0.5..0.5) carried by `toWorld`.
  void AddBox(const Mat4& toWorld);
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  bool empty() const { return triangles.empty(); }
};

}  // namespace engine
