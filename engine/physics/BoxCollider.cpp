#include "engine/physics/BoxCollider.h"

namespace engine {

ShapeDesc BoxCollider::Describe() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.center = center;
  d.size = size;
  return d;
}

}  // namespace engine
