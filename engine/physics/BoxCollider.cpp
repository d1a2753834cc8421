#include "engine/physics/BoxCollider.h"

namespace engine {

ShapeDesc BoxCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.center = center;
  d.size = size;
  return d;
}

bool BoxCollider::Describes(const ShapeDesc& d) const {
  constexpr ShapeDesc other;  // what a box leaves as it is
  return d.kind == ShapeKind::Box && d.center == center && d.size == size && d.radius == other.radius &&
         d.height == other.height && d.axis == other.axis;
}

}  // namespace engine
