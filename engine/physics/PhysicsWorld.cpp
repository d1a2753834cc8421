/*
 * Runs one world's physics step, places interpolated bodies between steps, and keeps the register
 * of components that take part. Two hooks drive it: one steps by the clock's fixed delta, the
 * other blends the poses from before and after the last step. Adding a body or collider makes a
 * record, links it with its component and marks it for the next sync, which brings it into the
 * simulation. The Impl's lists own the records; a component holds only a plain pointer to its own,
 * which removal clears.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

using bt::ToBt;
using bt::ToVec3;

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {
  stepHook_ = world_.AddHook(FramePhase::PhysicsStep, "physics", [this] { Step(world_.clock().fixedDeltaTime()); });
  frameHook_ = world_.AddHook(FramePhase::PhysicsInterpolation, "physics", [this] { WriteInterpolated(); });
}

// Both hooks capture this object, so they must go before it does; a frame after that would call
// into a destroyed world.
PhysicsWorld::~PhysicsWorld() {
  world_.RemoveHook(stepHook_);
  world_.RemoveHook(frameHook_);
}

void PhysicsWorld::SyncTransforms() {
  // The public setter only stores the vector, so a new gravity reaches the simulation here or at
  // the next step.
  impl_->SetGravity(gravity_);
  impl_->Sync(false);
}

void PhysicsWorld::Step(float dt) {
  // Written as a negation so that a NaN is turned away along with zero and negative lengths.
  if (!(dt > 0.0f)) return;
  FrameProfile& profile = world_.profile();
  profile.Switch(ProfilePhase::PhysicsSync);
  // ApplyPending multiplies queued angular acceleration by this length: 2 over a step of 0.02 adds
  // 0.04 to the angular velocity.
  impl_->stepLength = dt;
  impl_->SetGravity(gravity_);
  if (bodiesSleepAlone) impl_->WakeRestingAsked();
  impl_->Sync(true);
  profile.Switch(ProfilePhase::PhysicsStep);
  impl_->sleepAfter = std::max(0.0f, sleepAfter);
  if (bodiesSleepAlone && sleepAfter > 0)
    impl_->UpdateResting();
  else if (!impl_->resting.empty())
    impl_->WakeAllResting();
  // Bullet takes a time of exactly zero to mean that nothing falls asleep, so a negative
  // sleepAfter, clamped to zero, also keeps bodies awake.
  gDeactivationTime = std::max(0.0f, sleepAfter);  // Bullet's is one for the process: ours per step
  impl_->ridesEnabled = restingBodiesRide;
  // With no substeps allowed, Bullet advances once by exactly dt and carries no remainder over to
  // the next call.
  impl_->dynamics.stepSimulation(dt, 0, dt);
  impl_->CarryRiders();
  profile.Switch(ProfilePhase::PhysicsWriteBack);
  impl_->WriteBack();
  profile.Switch(ProfilePhase::PhysicsTriggers);
  impl_->TestTriggers();
  impl_->GatherContacts();
  profile.Switch(ProfilePhase::GameCode);  // the callbacks
  // Callbacks come last because they may destroy components and their records, which the passes
  // above still walk.
  Dispatch();
}

void PhysicsWorld::WriteInterpolated() {
  const Clock& clock = world_.clock();
  const double fixed = clock.fixedDeltaTime();
  // The share of a step gone by since the last one: with steps of 0.02, a time of 1.03 and a fixed
  // time of 1.02 give 0.5, halfway between the two poses. The clamp keeps a late frame from
  // drawing past the current pose.
  const float alpha = static_cast<float>(std::clamp((clock.time() - clock.fixedTime()) / fixed, 0.0, 1.0));
  impl_->SortInterpolated();
  const ChangeFeed::WriterScope writer(world_.changes(), change::kByPhysics);
  for (BodyRecord* b : impl_->interpolatedOrder) {
    if (!b->component->interpolate || !b->inWorld || b->kinematic || !b->hasWritten) continue;
    if (b->carrier && (b->rideInScene || b->carrier->kinematic)) continue;  // drawn as its carrier is
    const Transform& t = *b->transform;
    // Moved by game code since the last write: that move wins.
    if (impl_->MovedByGame(*b, t.placementStamp()) &&
        (t.position() != b->writtenPosition || t.rotation() != b->writtenRotation))
      continue;
    const btTransform previous = impl_->PreviousPose(*b), current = impl_->CurrentPose(*b);
    const Vec3 p = Lerp(bt::Position(previous), bt::Position(current), alpha);
    const Quat q = Slerp(bt::Rotation(previous), bt::Rotation(current), alpha);
    // Game code has run since the step: only colliders still placed as they were may be
    // told that moving their body left them where they were.
    std::vector<ColliderRecord*>& placed = impl_->scratchColliders;
    placed.clear();
    for (ColliderRecord* c : b->children) {
      const std::uint64_t stamp = c->transform->placementStamp();
      // Either stamp means the collider still sits where it did within the body: the one it was
      // placed with, or the one left by the body's write after the step.
      if (stamp == c->stamp || stamp == b->stepWriteStamp) placed.push_back(c);
    }
    Impl::Write(*b, ToBt(p, q));
    // The write gave these transforms new stamps; taking them over keeps the next sync from
    // placing the colliders again.
    for (ColliderRecord* c : placed) c->stamp = c->transform->placementStamp();
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
  if (IsLayerCollisionIgnored(layerA, layerB) == ignore) return;
  // Both halves of the matrix are kept equal, so a lookup needs one row: ignoring 3 and 5 sets bit
  // 5 in row 3 and bit 3 in row 5.
  for (auto [row, column] : {std::pair{layerA, layerB}, std::pair{layerB, layerA}}) {
    if (ignore)
      impl_->ignoredLayers[row] |= 1u << column;
    else
      impl_->ignoredLayers[row] &= ~(1u << column);
  }
  // The matrix costs a call per candidate pair: only filter while some pair is ignored.
  bool any = false;
  for (std::uint32_t row : impl_->ignoredLayers) any = any || row != 0;
  impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(any ? &impl_->layerFilter : nullptr);
  impl_->RefilterAll();
}

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
  return impl_->ignoredLayers[layerA] & (1u << layerB);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  for (auto& b : impl_->bodies) {
    if (!b->inWorld) continue;
    ++s.bodies;
    s.awakeBodies += !b->kinematic && b->body->isActive() ? 1 : 0;
    s.restingBodies += b->resting ? 1 : 0;
    s.ridingBodies += b->resting && b->carrier ? 1 : 0;
  }
  for (auto& c : impl_->colliders) {
    // A collider without an object of its own is part of a body or not placed yet, and counts as
    // neither static nor trigger.
    if (!c->object) continue;
    if (c->objectGroup == kStaticGroup) ++s.staticColliders;
    else ++s.triggers;
  }
  for (auto& j : impl_->joints) s.joints += j->constraint ? 1 : 0;
  s.vehicles = static_cast<int>(impl_->vehicles.size());
  s.touchingPairs = static_cast<int>(impl_->contacts.touchingCount());
  s.manifolds = impl_->dispatcher.getNumManifolds();
  s.quietObjects = static_cast<int>(impl_->broadphase.asideCount());
  return s;
}

// --- registration ----------------------------------------------------------------------------

void PhysicsWorld::Add(RigidBody& body) {
  if (*body.record_) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->component = &body;
  rec->sceneObject = &body.sceneObject();
  rec->transform = &body.transform();
  *body.record_ = rec.get();
  rec->transform->AddWatch();
  rec->changed = &impl_->changedBodies;
  // Needs the list pointer set just above, since marking pushes the record onto it.
  MarkChanged(*rec);
  // The first body registered on an object keeps the entry; RemoveBody passes it to another one
  // there when that body goes.
  impl_->bodyByObject.try_emplace(rec->sceneObject, rec.get());
  impl_->ReplaceCollidersBelow(*rec->sceneObject);
  impl_->newBodies.push_back(rec.get());
  Impl::Append(impl_->bodies, std::move(rec));
  // Runs parallel to the list of bodies by slot, so the two must grow together here and shrink
  // together in RemoveBody.
  impl_->before.emplace_back();
  impl_->orderDirty = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
  if (BodyRecord* rec = *body.record_) impl_->RemoveBody(*rec);
}

void PhysicsWorld::Add(Collider& collider) {
  if (*collider.record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->component = &collider;
  rec->sceneObject = &collider.sceneObject();
  rec->transform = &collider.transform();
  rec->id = collider.instanceId();
  rec->contactNode = impl_->contacts.NodeOf(rec->id);
  *collider.record_ = rec.get();
  impl_->colliderById[rec->id] = rec.get();
  rec->changed = &impl_->changed;
  rec->transform->AddWatch();
  MarkChanged(*Impl::Append(impl_->colliders, std::move(rec)));
}

void PhysicsWorld::Remove(Collider& collider) {
  if (ColliderRecord* rec = *collider.record_) impl_->RemoveCollider(*rec);
}

void PhysicsWorld::Add(HingeJoint& joint) {
  if (*joint.record_) return;
  auto rec = std::make_unique<JointRecord>();
  rec->component = &joint;
  *joint.record_ = rec.get();
  Impl::Append(impl_->joints, std::move(rec));
}

void PhysicsWorld::Remove(HingeJoint& joint) {
  JointRecord* rec = *joint.record_;
  if (!rec) return;
  impl_->RemoveConstraint(*rec);
  *joint.record_ = nullptr;
  // Erasing destroys the record, so the constraint and the component's pointer to it are dealt
  // with first.
  Impl::Erase(impl_->joints, rec);
}

void PhysicsWorld::Add(WheelCollider& wheel) {
  if (*wheel.record_) return;
  auto rec = std::make_unique<WheelRecord>();
  rec->component = &wheel;
  *wheel.record_ = rec.get();
  Impl::Append(impl_->wheels, std::move(rec));
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
  WheelRecord* rec = *wheel.record_;
  if (!rec) return;
  // The vehicle goes as a whole, because Bullet's raycast vehicle can gain wheels but not lose
  // one, and its record lists this wheel by pointer.
  if (rec->vehicle) impl_->DestroyVehicle(*rec->vehicle);
  *wheel.record_ = nullptr;
  Impl::Erase(impl_->wheels, rec);
}

}  // namespace engine
