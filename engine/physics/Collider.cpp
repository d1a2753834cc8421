#include "engine/physics/Collider.h"

#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {
// Whether components of a type are rigid bodies, by the type's name pointer (one per
// ENGINE_COMPONENT class; a subclass without its own shares its base's and what it is).
// Contacts ask this for every component near every contact, and a failed dynamic_cast
// costs more than the rest of the question.
bool IsRigidBody(Component& c) {
  static std::unordered_map<const char*, bool> known;
  auto [it, made] = known.try_emplace(c.TypeName(), false);
  if (made) it->second = dynamic_cast<RigidBody*>(&c) != nullptr;
  return it->second;
}

// As GetComponent<RigidBody>: the first live one.
RigidBody* FirstRigidBody(const SceneObject& o) {
  for (const auto& c : o.components())
    if (!c->IsDestroyed() && IsRigidBody(*c)) return static_cast<RigidBody*>(c.get());
  return nullptr;
}
}  // namespace

RigidBody* Collider::attachedRigidBody() const {
  if (!attached()) return nullptr;
  for (const SceneObject* o = &sceneObject(); o; o = o->parent())
    if (RigidBody* rb = FirstRigidBody(*o))
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::SettingChanged() {
  if (detail::ColliderRecord* c = *record_) detail::MarkChanged(*c);
}

void Collider::OnEnable() { world().Service<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (auto* physics = world().FindService<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace engine
