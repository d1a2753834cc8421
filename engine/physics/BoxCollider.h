/*
 * A collider described as a box by its own size and the base's center, both passed on unscaled.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  ColliderField<Vec3, BoxCollider> size{this, Vec3{1, 1, 1}};
  ShapeDesc Describe() const override;
  bool Describes(const ShapeDesc& d) const override;
};

}  // namespace engine
