#include "engine/physics/SphereCollider.h"

namespace engine {

ShapeDesc SphereCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

}  // namespace engine
