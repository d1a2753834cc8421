#include "engine/physics/PhysicsWorldImpl.h"

#include <fmt/format.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using bt::ToBt;
using bt::ToVec3;

void PhysicsWorld::Impl::GatherContacts() {
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    // Usually each side is one collider: one observation for the whole manifold.
    ColliderRecord* single0 = SingleCollider(m->getBody0());
    ColliderRecord* single1 = SingleCollider(m->getBody1());
    if (single0 && single1) {
      if (!Interacts(single0, single1)) continue;
      int deepest = 0;
      for (int k = 1; k < points; ++k)
        if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
      const btManifoldPoint& pt = m->getContactPoint(deepest);
      ContactTracker::Contact contact{ToVec3(pt.getPositionWorldOnB()), ToVec3(pt.m_normalWorldOnB)};
      contacts.Observe(single0->id, single1->id, single0->trigger || single1->trigger, pt.getDistance() <= 0.0f,
                       contact);
      continue;
    }
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderRecord* a = Resolve(m->getBody0(), pt.m_index0);
      ColliderRecord* b = Resolve(m->getBody1(), pt.m_index1);
      if (!Interacts(a, b)) continue;
      ContactTracker::Contact contact{ToVec3(pt.getPositionWorldOnB()), ToVec3(pt.m_normalWorldOnB)};
      contacts.Observe(a->id, b->id, a->trigger || b->trigger, pt.getDistance() <= 0.0f, contact);
    }
  }
  std::vector<ContactTracker::Event> began, ended;
  contacts.Finish(began, ended);
  for (auto& e : ended) {
    if (!e.trigger) continue;
    ColliderRecord* a = Find(e.a);
    ColliderRecord* b = Find(e.b);
    if (a && b) events.push_back(PendingEvent{EventType::TriggerExit, a->component, b->component, {}, {}});
  }
  for (auto& e : began) {
    ColliderRecord* a = Find(e.a);
    ColliderRecord* b = Find(e.b);
    if (!a || !b) continue;
    PendingEvent ev{e.trigger ? EventType::TriggerEnter : EventType::CollisionEnter, a->component, b->component,
                    e.contact, {}};
    if (!e.trigger) ev.relativeVelocity = PointVelocity(*a, e.contact.point) - PointVelocity(*b, e.contact.point);
    events.push_back(ev);
  }
}

// The collider an object stands for when it is not a compound of several.
ColliderRecord* PhysicsWorld::Impl::SingleCollider(const btCollisionObject* object) {
  if (object->getUserIndex() == kColliderRecord) return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyRecord) return nullptr;
  auto* b = static_cast<BodyRecord*>(object->getUserPointer());
  return b->direct ? b->children.front() : nullptr;
}

bool PhysicsWorld::Impl::Interacts(const ColliderRecord* a, const ColliderRecord* b) {
  if (!a || !b || a == b) return false;
  // Parts of one body do not trigger each other.
  if (a->carrier && a->carrier == (b->owner ? b->owner : b->carrier)) return false;
  if (b->carrier && b->carrier == (a->owner ? a->owner : a->carrier)) return false;
  return true;
}

Vec3 PhysicsWorld::Impl::PointVelocity(const ColliderRecord& c, const Vec3& point) const {
  if (!c.owner || !c.owner->body) return Vec3(0, 0, 0);
  const BodyRecord& b = *c.owner;
  const btVector3 r = ToBt(point) - b.body->getCenterOfMassPosition();
  return ToVec3(b.linearBefore + b.angularBefore.cross(r));
}

namespace {

// The objects that hear about a collider's contacts: its own, and its body's if that differs.
std::vector<Handle<SceneObject>> Listeners(Collider& collider) {
  std::vector<Handle<SceneObject>> out;
  if (!collider.attached()) return out;
  out.emplace_back(&collider.sceneObject());
  if (RigidBody* rb = collider.attachedRigidBody())
    if (&rb->sceneObject() != &collider.sceneObject()) out.emplace_back(&rb->sceneObject());
  return out;
}

template <class F>
void Deliver(Collider& self, const Handle<Collider>& selfHandle, const Handle<Collider>& other, const char* callback,
             F&& call) {
  for (auto& target : Listeners(self)) {
    SceneObject* object = target.get();
    if (!object) continue;
    const auto components = object->components();
    for (const auto& c : components) {
      if (!selfHandle || !other) return;  // an earlier callback destroyed one side
      if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
      World::Guarded(fmt::format("{}.{}", c->TypeName(), callback).c_str(), [&] { call(*c); });
    }
  }
}

}  // namespace

void PhysicsWorld::Dispatch() {
  auto events = std::move(impl_->events);
  impl_->events.clear();
  for (const auto& ev : events) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    if (!a || !b) continue;
    switch (ev.type) {
      case Impl::EventType::TriggerEnter:
        Deliver(*a, ev.a, ev.b, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*b); });
        if (ev.a && ev.b) Deliver(*b, ev.b, ev.a, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*a); });
        break;
      case Impl::EventType::TriggerExit:
        Deliver(*a, ev.a, ev.b, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*b); });
        if (ev.a && ev.b) Deliver(*b, ev.b, ev.a, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*a); });
        break;
      case Impl::EventType::CollisionEnter: {
        auto makeCollision = [&](Collider& other, const Vec3& normal, const Vec3& relative) {
          Collision col;
          col.sceneObject = &other.sceneObject();
          col.collider = &other;
          col.rigidBody = other.attachedRigidBody();
          col.point = ev.contact.point;
          col.normal = normal;
          col.relativeVelocity = relative;
          return col;
        };
        const Collision forA = makeCollision(*b, ev.contact.normal, ev.relativeVelocity);
        Deliver(*a, ev.a, ev.b, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forA); });
        if (ev.a && ev.b) {
          const Collision forB = makeCollision(*a, -ev.contact.normal, -ev.relativeVelocity);
          Deliver(*b, ev.b, ev.a, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forB); });
        }
        break;
      }
    }
  }
}

}  // namespace engine
