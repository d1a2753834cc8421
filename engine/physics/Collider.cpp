#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {
// As GetComponent<RigidBody>, which tells a body by its kind: contacts ask this for
// every component near every contact.
RigidBody* FirstRigidBody(const SceneObject& o) { return o.GetComponent<RigidBody>(); }
}  // namespace

RigidBody* Collider::attachedRigidBody() const {
  if (!attached()) return nullptr;
  for (const SceneObject* o = &sceneObject(); o; o = o->parent())
    if (RigidBody* rb = FirstRigidBody(*o))
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() { world().Service<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (auto* physics = world().FindService<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace engine
