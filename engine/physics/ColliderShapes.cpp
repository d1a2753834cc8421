/*
 * Turns a collider's description and its object's scale into a Bullet shape, and tells whether a
 * point lies inside that same solid. Both entry points take their dimensions from the same rules,
 * so a change to one must be made to the other. The sign of the scale is dropped, and radii and
 * box half extents never go below kMinExtent, so a mirrored or flattened object still gets a shape
 * with some volume.
 */
#include "engine/physics/ColliderShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
constexpr float kMinExtent = 1e-3f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

struct CapsuleDims {
  float radius;
  float halfSegment;  // half the distance between the cap centres
};

// The height includes both caps. With axis 1, radius 0.5, height 2 and scale (1, 3, 1), the radius
// stays 0.5, the scaled height is 6 and halfSegment is 2.5. A height below two radii leaves no
// segment, and the capsule acts as a sphere.
CapsuleDims Capsule(const ShapeDesc& d, const Vec3& s) {
  float radialScale = 1, axialScale = 1;
  switch (d.axis) {
    case 0: axialScale = std::fabs(s.x); radialScale = MaxAbs(s.y, s.z); break;
    case 2: axialScale = std::fabs(s.z); radialScale = MaxAbs(s.x, s.y); break;
    default: axialScale = std::fabs(s.y); radialScale = MaxAbs(s.x, s.z); break;
  }
  const float r = std::max(kMinExtent, d.radius * radialScale);
  const float h = std::max(0.0f, d.height * axialScale - 2 * r);
  return {r, h * 0.5f};
}

Vec3 BoxHalf(const ShapeDesc& d, const Vec3& s) {
  return glm::max(glm::abs(d.size * s) * 0.5f, Vec3(kMinExtent));
}
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, const Vec3& scale) {
  switch (desc.kind) {
    case ShapeKind::Box: {
      const Vec3 h = BoxHalf(desc, scale);
      auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
      // Bullet keeps the margin inside the box; a thin box needs a thinner margin.
      const float smallest = std::min({h.x, h.y, h.z});
      // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards it stays at 0.04.
      box->setMargin(std::min(0.04f, smallest * 0.2f));
      return box;
    }
    case ShapeKind::Sphere: {
      const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      return std::make_unique<btSphereShape>(std::max(kMinExtent, desc.radius * s));
    }
    case ShapeKind::Capsule: {
      const CapsuleDims c = Capsule(desc, scale);
      if (desc.axis == 0) return std::make_unique<btCapsuleShapeX>(c.radius, 2 * c.halfSegment);
      if (desc.axis == 2) return std::make_unique<btCapsuleShapeZ>(c.radius, 2 * c.halfSegment);
      return std::make_unique<btCapsuleShape>(c.radius, 2 * c.halfSegment);
    }
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

bool ShapeContains(const ShapeDesc& desc, const Vec3& scale, const Vec3& p) {
  switch (desc.kind) {
    case ShapeKind::Box: {
      const Vec3 h = BoxHalf(desc, scale);
      return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z;
    }
    case ShapeKind::Sphere: {
      const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      const float r = std::max(kMinExtent, desc.radius * s);
      return glm::dot(p, p) <= r * r;
    }
    case ShapeKind::Capsule: {
      const CapsuleDims c = Capsule(desc, scale);
      Vec3 q = p;
      float& along = desc.axis == 0 ? q.x : desc.axis == 2 ? q.z : q.y;
      // What is left is the distance past the segment's end, or zero beside the segment, so one
      // radius test covers both the cylinder and the caps. With halfSegment 2.5, -3 along the axis
      // becomes 0.5.
      along = std::max(0.0f, std::fabs(along) - c.halfSegment);
      return glm::dot(q, q) <= c.radius * c.radius;
    }
  }
  return false;
}

}  // namespace engine::detail
