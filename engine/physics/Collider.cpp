#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

RigidBody* Collider::attachedRigidBody() const {
  if (!attached()) return nullptr;
  for (const SceneObject* o = &sceneObject(); o; o = o->parent())
    if (RigidBody* rb = o->GetComponent<RigidBody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() { world().Service<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (auto* physics = world().FindService<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace engine
