#include "engine/physics/SphereCollider.h"

namespace engine {

ShapeDesc SphereCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

bool SphereCollider::Describes(const ShapeDesc& d) const {
  constexpr ShapeDesc other;  // what a sphere leaves as it is
  return d.kind == ShapeKind::Sphere && d.center == center && d.radius == radius && d.size == other.size &&
         d.height == other.height && d.axis == other.axis;
}

}  // namespace engine
