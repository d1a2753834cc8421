/*
 * Turns a capsule collider's fields into a shape description and checks a description against
 * them.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

ShapeDesc CapsuleCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  // A direction outside 0 to 2 falls back to 1, the y axis; Describes must apply the same rule.
  d.axis = static_cast<std::uint8_t>(direction < 0 || direction > 2 ? 1 : direction);
  return d;
}

bool CapsuleCollider::Describes(const ShapeDesc& d) const {
  return d.center == center && d.radius == radius && d.height == height &&
         d.axis == (direction < 0 || direction > 2 ? 1 : direction);  // its size a capsule leaves as it is
}

}  // namespace engine
