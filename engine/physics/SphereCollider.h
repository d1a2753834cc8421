/*
 * Gives a collider a spherical shape, and tells whether an earlier description still matches its
 * fields.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  ColliderField<float, SphereCollider> radius{this, 0.5f};
  ShapeDesc Describe() const override;
  bool Describes(const ShapeDesc& d) const override;
};

}  // namespace engine
