#include "engine/render/Culling.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ModelData.h"

namespace engine::render_detail {

LocalBounds BoundsOf(MeshShape shape, const ModelData* model) {
  if (model) return {model->boundsMin, model->boundsMax};
  switch (shape) {
    case MeshShape::Capsule: return {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
    case MeshShape::Plane: return {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}};
    default: return {Vec3(-0.5f), Vec3(0.5f)};
  }
}

bool MayBeVisible(const Mat4& toClip, const LocalBounds& bounds) {
  // Bit i set: the corner is outside plane i (-x, +x, -y, +y, -z, +z).
  unsigned outsideAll = 0x3f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 p{(i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                 (i & 4) ? bounds.max.z : bounds.min.z};
    const glm::vec4 c = toClip * glm::vec4(p, 1.0f);
    unsigned outside = 0;
    if (c.x < -c.w) outside |= 1u;
    if (c.x > c.w) outside |= 2u;
    if (c.y < -c.w) outside |= 4u;
    if (c.y > c.w) outside |= 8u;
    if (c.z < -c.w) outside |= 16u;
    if (c.z > c.w) outside |= 32u;
    outsideAll &= outside;
    if (!outsideAll) return true;
  }
  return false;
}

bool ShadowMayFallInView(const Mat4& viewProj, Vec3 centre, float radius, Vec3 towardLight, float groundY) {
  const Vec3 toward = glm::normalize(towardLight);
  // A sun at the horizon throws shadows without end; the light's box stops them anyway.
  constexpr float kLongestShadow = 30.0f;
  const float drop = std::max(centre.y + radius - groundY, 0.0f);
  const float length = toward.y > drop / kLongestShadow ? drop / toward.y : kLongestShadow;
  const Vec3 end = centre - toward * length;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {1.0f, -1.0f}) {
      // Clip planes from the matrix's rows: w + x >= 0, w - x >= 0, and so on.
      glm::vec4 plane;
      for (int c = 0; c < 4; ++c) plane[c] = viewProj[c][3] + side * viewProj[c][axis];
      const float scale = glm::length(Vec3(plane));
      if (scale <= 0.0f) continue;
      auto distance = [&](Vec3 p) { return (glm::dot(Vec3(plane), p) + plane.w) / scale; };
      if (distance(centre) < -radius && distance(end) < -radius) return false;
    }
  return true;
}

bool PlaneFillsView(const Mat4& inverseViewProj, const Mat4& model) {
  const Mat4 toPlane = glm::inverse(model) * inverseViewProj;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) {
      // The corner's ray from the near plane to the far one, in the plane's own space.
      const glm::vec4 n = toPlane * glm::vec4(x, y, -1.0f, 1.0f), f = toPlane * glm::vec4(x, y, 1.0f, 1.0f);
      const Vec3 a = Vec3(n) / n.w, b = Vec3(f) / f.w;
      if ((a.y > 0.0f) == (b.y > 0.0f) || a.y == b.y) return false;
      const Vec3 hit = a + (b - a) * (a.y / (a.y - b.y));
      if (std::abs(hit.x) > 0.5f || std::abs(hit.z) > 0.5f) return false;
    }
  // Seen from the eye, the screen is the outline of the four hits, and they lie on the
  // plane's (convex) square.
  return true;
}

float WorldRadius(const Mat4& model, const LocalBounds& bounds) {
  const Vec3 half = (bounds.max - bounds.min) * 0.5f;
  const Vec3 extent = Vec3(model[0]) * half.x;
  const Vec3 up = Vec3(model[1]) * half.y;
  const Vec3 depth = Vec3(model[2]) * half.z;
  // Half the longest diagonal of the placed box (it may be sheared).
  float longest = 0;
  for (float sy : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) longest = std::max(longest, glm::length(extent + sy * up + sz * depth));
  return longest;
}

}  // namespace engine::render_detail
