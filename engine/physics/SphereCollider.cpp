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
  return d.center == center && d.radius == radius;  // the rest a sphere leaves as it is
}

}  // namespace engine
