#pragma once
// Base of the shapes that take part in the simulation. A collider with no rigid body on
// its object or above it is static; otherwise it is part of the nearest such body and
// moves with it. A trigger volume does not collide: it reports enter and exit.
#include "engine/core/Component.h"
#include "engine/physics/ColliderField.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

class RigidBody;
class PhysicsWorld;
namespace detail {
struct ColliderRecord;
}

class Collider : public Component, public KindMark<kinds::kCollider, Collider> {
 public:
  ColliderField<bool, Collider> isTrigger{this, false};
  ColliderField<Vec3, Collider> center{this, Vec3{0, 0, 0}};
  // Taken when the collider is placed.
  float friction = 0.5f;
  float bounciness = 0.0f;

  // The body this collider moves with (nearest enabled one on its object or above), or null.
  RigidBody* attachedRigidBody() const;
  virtual ShapeDesc Describe() const = 0;
  // Whether Describe() would give `d` again, `d` being what an earlier Describe() of this
  // collider gave: asked of every collider in every step, so shapes answer without
  // building a description.
  virtual bool Describes(const ShapeDesc& d) const { return Describe() == d; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  NotCopied<detail::ColliderRecord*> record_;
};

}  // namespace engine
