#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // axis of the capsule: 0 = x, 1 = y, 2 = z
  ShapeDesc Describe() const override;
  bool Describes(const ShapeDesc& d) const override;
};

}  // namespace engine
