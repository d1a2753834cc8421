/*
 * Keeps each collider's place in the Bullet world in step with its component and transform. A
 * solid collider that belongs to a body becomes a child of that body's shape; a solid one without
 * a body gets a static rigid body, and a trigger gets its own collision object either way.
 * PlaceCollider chooses between these, going through Unplace first when the current placement no
 * longer fits, and otherwise updates shape and pose in place. Sleeping bodies near changed static
 * geometry are woken, and RemoveCollider ends the collider's contacts before dropping its record.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using bt::ToBt;
using bt::ToVec3;

// --- colliders -------------------------------------------------------------------------
void PhysicsWorld::Impl::Unplace(ColliderRecord& c) {
  // A collider is either a child of a body or has its own object, so one branch runs at most;
  // neither does for one not yet placed.
  if (c.owner) {
    BodyRecord& owner = *c.owner;
    owner.children.erase(std::remove(owner.children.begin(), owner.children.end(), &c), owner.children.end());
    c.owner = nullptr;
    c.childIndex = -1;
    RebuildBodyShape(owner);  // the old shape must not outlive the collider's
  }
  if (c.object) {
    // Must come before the removal, since the area to wake is read from the object's shape and
    // transform.
    if (c.objectGroup == kStaticGroup) WakeAround(*c.object);
    if (c.trigger) triggerObjects.erase(std::remove(triggerObjects.begin(), triggerObjects.end(), &c), triggerObjects.end());
    dynamics.removeCollisionObject(c.object.get());
    c.object.reset();
  }
  c.placed = false;
}

void PhysicsWorld::Impl::PlaceOwnObject(ColliderRecord& c, bool trigger, bool onBody) {
  Collider& comp = *c.component;
  if (trigger) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
    c.objectGroup = onBody ? kBodyTriggerGroup : kStaticTriggerGroup;
  } else {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape.get());
    info.m_friction = comp.friction;
    info.m_restitution = comp.bounciness;
    c.object = std::make_unique<btRigidBody>(info);
    c.objectGroup = kStaticGroup;
  }
  c.object->setCollisionShape(c.shape.get());
  c.object->setUserIndex(kColliderRecord);
  c.object->setUserPointer(&c);
  c.object->setUserIndex2(LayerIndex(c.sceneObject->layer()));
  // The -1 fails the node test there, so a trigger's pairs take the path that checks for triggers.
  c.object->setUserIndex3(trigger ? -1 : static_cast<int>(c.contactNode));  // see GatherContacts
  c.pose = ColliderWorldPose(c);
  c.object->setWorldTransform(c.pose);
  if (trigger) {
    c.object->forceActivationState(DISABLE_DEACTIVATION);
    dynamics.addCollisionObject(c.object.get(), c.objectGroup, MaskFor(c.objectGroup));
    triggerObjects.push_back(&c);
  } else {
    dynamics.addRigidBody(btRigidBody::upcast(c.object.get()), c.objectGroup, MaskFor(c.objectGroup));
  }
  c.placed = true;
}

// Returns true when a static collider moved (bodies resting on it must wake).
bool PhysicsWorld::Impl::PlaceCollider(ColliderRecord& c) {
  Collider& comp = *c.component;
  const SceneObject& object = *c.sceneObject;
  const bool trigger = comp.isTrigger;
  BodyRecord* owner = NearestBody(object);
  // A record without a Bullet body cannot take children, so the collider is placed as if it had no
  // body.
  if (owner && !owner->body) owner = nullptr;

  const ShapeDesc desc = comp.Describe();
  const Vec3 scale = c.transform->lossyScale();
  // Holds the replaced shape until this call returns, because the body or object may point to it
  // until its shape is swapped or rebuilt.
  std::shared_ptr<btCollisionShape> retired;
  bool staticChanged = false;
  if (!c.shape || desc != c.desc || scale != c.scale) {
    staticChanged = c.placed && c.object && c.objectGroup == kStaticGroup;
    if (staticChanged) WakeAround(*c.object);  // bodies on the old shape
    retired = std::move(c.shape);
    c.shape = shapes.Get(desc, scale);
    c.desc = desc;
    c.scale = scale;
    if (c.placed && c.object) {
      c.object->setCollisionShape(c.shape.get());
      // Drops the cached pairs, whose algorithms and contacts were made for the old shape.
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(c.object->getBroadphaseHandle(), &dispatcher);
      dynamics.updateSingleAabb(c.object.get());
    }
    if (c.placed && c.owner) DirtyChildren(*c.owner);
  }

  // Group 0 means a child of a body, with no object of its own.
  const int wantedGroup = trigger ? (owner ? kBodyTriggerGroup : kStaticTriggerGroup) : (owner ? 0 : kStaticGroup);
  const bool isChild = c.owner != nullptr;
  const bool placedRight = c.placed && (wantedGroup == 0 ? (isChild && c.owner == owner)
                                                         : (!isChild && c.object && c.objectGroup == wantedGroup));
  // Set on every call: a trigger handed from one body to another keeps its group and object, and
  // only its carrier changes.
  c.carrier = trigger ? owner : nullptr;
  if (!placedRight) {
    Unplace(c);
    // Only now, because Unplace reads the old flag to decide whether to take the collider out of
    // triggerObjects.
    c.trigger = trigger;
    if (wantedGroup == 0) {
      c.owner = owner;
      c.localPose = RelativePose(object, *owner->sceneObject, desc.center);
      owner->children.push_back(&c);
      DirtyChildren(*owner);
      c.placed = true;
    } else {
      PlaceOwnObject(c, trigger, owner != nullptr);
    }
    if (c.owner && retired) RebuildBodyShape(*c.owner);
    return c.object && c.objectGroup == kStaticGroup;  // new ground: wake what rests near it
  }
  if (c.owner) {
    // Done at once, not left to the dirty mark, since the old shape may be freed on return.
    if (retired) RebuildBodyShape(*c.owner);
    const btTransform local = RelativePose(object, *c.owner->sceneObject, desc.center);
    if (!(local == c.localPose)) {
      c.localPose = local;
      DirtyChildren(*c.owner);
    }
    return false;
  }
  SyncLayer(*c.object, c.objectGroup, LayerIndex(object.layer()));
  const btTransform pose = ColliderWorldPose(c);
  if (pose == c.pose) return staticChanged;
  const bool wasStatic = c.objectGroup == kStaticGroup;
  if (wasStatic) WakeAround(*c.object);  // where it was
  c.pose = pose;
  c.object->setWorldTransform(pose);
  dynamics.updateSingleAabb(c.object.get());
  return wasStatic;
}

// Bodies asleep on or beside static geometry that changed must wake to notice.
void PhysicsWorld::Impl::WakeAround(const btCollisionObject& object) {
  btVector3 lo, hi;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  const btVector3 margin(0.1f, 0.1f, 0.1f);
  lo -= margin;
  hi += margin;
  // With the margin, ground whose box tops out at y = 1 wakes a sleeping body whose box starts at
  // y = 1.05, but not one at 1.2.
  for (auto& b : bodies) {
    if (!b->inWorld || b->kinematic || b->body->isActive()) continue;
    btVector3 blo, bhi;
    b->body->getAabb(blo, bhi);
    if (b->vehicle) {  // its wheels reach below its box
      const btVector3 centre = b->body->getCenterOfMassPosition();
      const btScalar reach = VehicleReach(*b->vehicle);
      blo.setMin(centre - btVector3(reach, reach, reach));
      bhi.setMax(centre + btVector3(reach, reach, reach));
    }
    if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body->activate(true);
  }
}

void PhysicsWorld::Impl::RemoveCollider(ColliderRecord& c) {
  Unplace(c);
  c.transform->RemoveWatch();
  // changedAt is the index plus one, 0 meaning not listed: 3 clears changed[2]. The slot is
  // emptied, not erased, so the other records' positions stay right.
  if (c.changedAt != 0) changed[c.changedAt - 1] = nullptr, c.changedAt = 0;
  std::vector<ContactTracker::Event> ended;
  contacts.Forget(c.id, ended);
  for (auto& e : ended) {
    if (!e.trigger) continue;
    ColliderRecord* a = e.a == c.id ? &c : Find(e.a);
    ColliderRecord* b = e.b == c.id ? &c : Find(e.b);
    if (a && b) events.push_back(PendingEvent{EventType::TriggerExit, a->component, b->component, {}, {}});
  }
  // The id goes before the record does, so Find cannot return a record that has left the list.
  colliderById.erase(c.id);
  *c.component->record_ = nullptr;
  Erase(colliders, &c);
}

// Gives null for an id no longer registered; callers test for it before queuing an event.
ColliderRecord* PhysicsWorld::Impl::Find(std::uint64_t id) const {
  auto it = colliderById.find(id);
  return it == colliderById.end() ? nullptr : it->second;
}

}  // namespace engine
