#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  ColliderField<float, CapsuleCollider> radius{this, 0.5f};
  ColliderField<float, CapsuleCollider> height{this, 2.0f};  // end to end, caps included
  ColliderField<int, CapsuleCollider> direction{this, 1};    // its axis: 0 = x, 1 = y, 2 = z
  ShapeDesc Describe() const override;
  bool Describes(const ShapeDesc& d) const override;
};

}  // namespace engine
