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
  return d.center == center && d.size == size;  // the rest a box leaves as it is
}

}  // namespace engine
