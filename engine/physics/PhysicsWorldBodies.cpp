#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using bt::ToBt;
using bt::ToVec3;

namespace {
btVector3 FreeAxes(std::uint32_t constraints, std::uint32_t xBit, std::uint32_t yBit, std::uint32_t zBit) {
  return btVector3(constraints & xBit ? 0.0f : 1.0f, constraints & yBit ? 0.0f : 1.0f, constraints & zBit ? 0.0f : 1.0f);
}
}  // namespace

// --- bodies ----------------------------------------------------------------------------
void PhysicsWorld::Impl::EnsureBody(BodyRecord& b) {
  if (b.body) return;
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &emptyShape);
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(kBodyRecord);
  b.body->setUserPointer(&b);
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.childrenDirty = true;
}

// The volume-weighted middle of the colliders, as a uniformly dense body would have it.
btTransform PhysicsWorld::Impl::CentreOfMass(const BodyRecord& b) {
  if (b.children.size() == 1)
    return btTransform(btQuaternion::getIdentity(), b.children[0]->localPose.getOrigin());
  btVector3 sum(0, 0, 0);
  btScalar total = 0;
  for (const ColliderRecord* c : b.children) {
    btVector3 lo, hi;
    c->shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const btScalar volume = std::max(size.x() * size.y() * size.z(), btScalar(1e-9));
    sum += c->localPose.getOrigin() * volume;
    total += volume;
  }
  return btTransform(btQuaternion::getIdentity(), total > 0 ? sum / total : btVector3(0, 0, 0));
}

// Moves the body's frame within its object, leaving the object where it is.
void PhysicsWorld::Impl::SetCentre(BodyRecord& b, const btTransform& centre) {
  if (centre == b.centre) return;
  // The poses around the last step are kept as the body's: in the object's terms they
  // need the frame they were kept with.
  b.previous = PreviousPose(b), b.previousReady = true;
  b.current = CurrentPose(b), b.currentReady = true;
  const btTransform object = b.body->getWorldTransform() * b.toObject;
  b.centre = centre;
  b.centreVersion = ++centreVersions;
  b.toObject = centre.inverse();
  if (!b.hasWritten) return;  // placed from its transform at the first sync
  const btTransform pose = object * b.centre;
  if (b.kinematic) b.body->setWorldTransform(pose);
  else b.body->setCenterOfMassTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
}

void PhysicsWorld::Impl::RebuildBodyShape(BodyRecord& b) {
  b.childrenDirty = false;
  b.massDirty = true;
  MarkChanged(b);  // its mass and, before a step, what it starts from
  if (!b.body) return;
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
  btCollisionShape* shape = &emptyShape;
  b.direct = false;
  for (std::size_t i = 0; i < b.children.size(); ++i) b.children[i]->childIndex = static_cast<int>(i);
  SetCentre(b, CentreOfMass(b));
  if (b.children.size() == 1 && b.children[0]->localPose.getBasis() == btMatrix3x3::getIdentity()) {
    shape = b.children[0]->shape.get();  // one collider: the body is its shape, centred on it
    b.direct = true;
  } else if (!b.children.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (ColliderRecord* c : b.children) b.compound->addChildShape(b.toObject * c->localPose, c->shape.get());
    shape = b.compound.get();
  }
  b.body->setCollisionShape(shape);
  // A body that is one collider stands for it in contacts (see GatherContacts).
  b.body->setUserIndex3(b.direct ? static_cast<int>(b.children[0]->contactNode) : -1);
  if (!b.children.empty()) {
    b.body->setFriction(b.children[0]->component->friction);
    b.body->setRestitution(b.children[0]->component->bounciness);
  }
  b.body->activate(true);  // a resting body must notice its new shape
  // Cached pair algorithms know the old shape: drop them (contacts come back this step).
  if (b.inWorld && b.body->getBroadphaseHandle()) {
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
    dynamics.updateSingleAabb(b.body.get());
  }
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyRecord& b) {
  const bool kinematic = b.component->isKinematic;
  int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  // A kinematic body that stands still falls asleep as a dynamic one does, and costs a
  // step nothing; FollowTransform wakes it when its object moves. So may a vehicle's
  // chassis (see SleepingVehicle).
  b.body->forceActivationState(ACTIVE_TAG);
  b.group = kinematic ? kKinematicGroup : kDynamicGroup;
  b.layer = LayerIndex(b.sceneObject->layer());
  b.body->setUserIndex2(b.layer);
  dynamics.addRigidBody(b.body.get(), b.group, MaskFor(b.group));
  b.inWorld = true;
}

BodySettings PhysicsWorld::Impl::SettingsOf(const RigidBody& rb) {
  BodySettings s;
  s.mass = rb.mass;
  s.drag = rb.drag;
  s.angularDrag = rb.angularDrag;
  s.constraints = rb.constraints;
  s.flags = (rb.useGravity ? 1u : 0u) | (rb.isKinematic ? 2u : 0u);
  return s;
}

// Sync calls it unless the settings are as they were when it last ran through, when
// every test below would find nothing to do.
void PhysicsWorld::Impl::ApplySettings(BodyRecord& b, const BodySettings& now) {
  RigidBody& rb = *b.component;
  btRigidBody& body = *b.body;
  if (!b.applied || rb.isKinematic != b.kinematic) {
    const bool wasKinematic = b.applied && b.kinematic;
    if (b.inWorld) dynamics.removeRigidBody(&body), b.inWorld = false;
    AddBodyToWorld(b);
    if (wasKinematic) {
      // A released kinematic body starts at rest where its object is.
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      b.hasWritten = false;
    }
    b.kinematic = rb.isKinematic;
    b.massDirty = true;
  }
  const float mass = std::max(rb.mass.value(), 1e-4f);
  if (b.massDirty || mass != b.mass) {
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(b.kinematic ? 0.0f : mass, inertia);
    body.updateInertiaTensor();
    b.mass = mass;
    b.massDirty = false;
  }
  const Vec3 g = rb.useGravity && !b.kinematic ? gravity : Vec3(0, 0, 0);
  if (!b.applied || g != b.worldGravity) {
    body.setGravity(ToBt(g));
    b.worldGravity = g;
    body.activate(true);
  }
  if (!b.applied || rb.constraints != b.constraints) {
    using namespace RigidBodyConstraints;
    const btVector3 linear = FreeAxes(rb.constraints, FreezePositionX, FreezePositionY, FreezePositionZ);
    const btVector3 angular = FreeAxes(rb.constraints, FreezeRotationX, FreezeRotationY, FreezeRotationZ);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // Integration uses the velocity as it is: clear the frozen parts.
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    b.constraints = rb.constraints;
  }
  if (!b.applied || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
    body.setDamping(1.0f - std::exp(-std::max(0.0f, rb.drag.value())), 1.0f - std::exp(-std::max(0.0f, rb.angularDrag.value())));
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
  }
  b.applied = true;
  b.seen = now;
  b.seenGravity = gravityVersion;
  b.seenValid = !std::isnan(now.mass) && !std::isnan(now.drag) && !std::isnan(now.angularDrag);
}

void PhysicsWorld::Impl::FollowTransform(BodyRecord& b, std::uint64_t stamp) {
  if (b.hasWritten && stamp == b.stamp) return;  // nothing along its chain changed
  const Transform& t = *b.transform;
  const Vec3 p = t.position();
  const Quat q = t.rotation();
  b.stamp = stamp;
  if (b.hasWritten && p == b.writtenPosition && q == b.writtenRotation) return;
  const btTransform object = ToBt(p, q);
  const btTransform pose = object * b.centre;
  if (b.kinematic) {
    b.body->setWorldTransform(pose);
    // One that touches nothing is only placed: nothing in a step can meet it, and awake
    // it would have every step work out its speed and its box. Pushed ones wake for it.
    const btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    if (!proxy || !QuietBroadphase::IsAside(proxy) || b.component->pending_->moved) b.body->activate(true);
    // Bullet takes a kinematic body's speed from its last pose: a teleport has none.
    if (!b.hasWritten || !b.component->pending_->moved) b.body->setInterpolationWorldTransform(pose);
  } else {
    b.body->setCenterOfMassTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    b.previous = b.current = object;
    b.previousReady = b.currentReady = true;
  }
  b.writtenPosition = p;
  b.writtenRotation = q;
  b.hasWritten = true;
  dynamics.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::ApplyPending(BodyRecord& b) {
  RigidBody::Pending& pd = *b.component->pending_;
  if (!pd.Any()) return;
  btRigidBody& body = *b.body;
  if (!b.kinematic) {
    const btVector3 lf = body.getLinearFactor();
    const btVector3 af = body.getAngularFactor();
    if (pd.velocity) body.setLinearVelocity(ToBt(*pd.velocity) * lf);
    if (pd.angularVelocity) body.setAngularVelocity(ToBt(*pd.angularVelocity) * af);
    body.applyCentralForce(ToBt(pd.force + pd.acceleration * b.mass));
    body.applyTorque(ToBt(pd.torque));
    body.applyCentralImpulse(ToBt(pd.impulse));
    body.applyTorqueImpulse(ToBt(pd.angularImpulse));
    body.setLinearVelocity(body.getLinearVelocity() + ToBt(pd.velocityChange) * lf);
    body.setAngularVelocity(body.getAngularVelocity() +
                            ToBt(pd.angularVelocityChange + pd.angularAcceleration * stepLength) * af);
    if (pd.sleep) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.setActivationState(ISLAND_SLEEPING);
    } else {
      body.activate(true);
    }
  }
  pd = RigidBody::Pending();
}

void PhysicsWorld::Impl::RemoveBody(BodyRecord& b) {
  // Woken bodies stay listed until the next pass: look whatever the flag says.
  Wake(b);
  ReleaseRidersOf(b);
  std::erase(resting, &b);
  std::erase(scratchWoken, &b);
  for (auto& j : joints)
    if (j->a == &b || j->b == &b) RemoveConstraint(*j);
  if (b.vehicle) DestroyVehicle(*b.vehicle);
  for (ColliderRecord* c : b.children) c->owner = nullptr, c->childIndex = -1, c->placed = false;
  b.children.clear();
  if (b.inWorld) dynamics.removeRigidBody(b.body.get());
  const SceneObject& object = *b.sceneObject;
  ReplaceCollidersBelow(object);  // triggers it carried, and colliders another body takes over
  auto it = bodyByObject.find(&object);
  if (it != bodyByObject.end() && it->second == &b) {
    bodyByObject.erase(it);
    // A body added before this one's deferred destruction takes over the object.
    for (RigidBody* other : object.GetComponents<RigidBody>())
      if (other != b.component && *other->record_) {
        bodyByObject.emplace(&object, *other->record_);
        break;
      }
  }
  *b.component->record_ = nullptr;
  b.transform->RemoveWatch();
  std::erase(newBodies, &b);
  if (b.changedAt != 0) changedBodies[b.changedAt - 1] = nullptr;
  if (b.keepQueued) std::erase(keepNext, &b);
  writeOrder.clear();
  // Its slot goes to the last body, in both lists.
  if (b.slot + 1 != before.size()) before[b.slot] = before.back();
  before.pop_back();
  Erase(bodies, &b);
  orderDirty = true;
}

}  // namespace engine
