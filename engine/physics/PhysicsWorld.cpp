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

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  stepHook_ = world_.AddHook(FramePhase::PhysicsStep, "physics", [this] { Step(world_.clock().fixedDeltaTime()); });
  frameHook_ = world_.AddHook(FramePhase::PhysicsInterpolation, "physics", [this] { WriteInterpolated(); });
}

PhysicsWorld::~PhysicsWorld() {
  world_.RemoveHook(stepHook_);
  world_.RemoveHook(frameHook_);
}

void PhysicsWorld::SyncTransforms() {
  impl_->gravity = gravity_;
  impl_->Sync();
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f)) return;
  impl_->stepLength = dt;
  SyncTransforms();
  for (auto& b : impl_->bodies)
    if (b->inWorld) {
      b->previous = b->body->getWorldTransform() * b->toObject;
      b->linearBefore = b->body->getLinearVelocity();
      b->angularBefore = b->body->getAngularVelocity();
    }
  impl_->dynamics.stepSimulation(dt, 0, dt);
  impl_->WriteBack();
  impl_->GatherContacts();
  Dispatch();
}

void PhysicsWorld::WriteInterpolated() {
  const Clock& clock = world_.clock();
  const double fixed = clock.fixedDeltaTime();
  const float alpha = static_cast<float>(std::clamp((clock.time() - clock.fixedTime()) / fixed, 0.0, 1.0));
  impl_->SortWriteOrder();
  for (BodyRecord* b : impl_->writeOrder) {
    if (!b->component->interpolate || !b->inWorld || b->kinematic || !b->hasWritten) continue;
    const Transform& t = b->component->transform();
    // Moved by game code since the last write: that move wins.
    if (t.position() != b->writtenPosition || t.rotation() != b->writtenRotation) continue;
    const Vec3 p = Lerp(bt::Position(b->previous), bt::Position(b->current), alpha);
    const Quat q = Slerp(bt::Rotation(b->previous), bt::Rotation(b->current), alpha);
    Impl::Write(*b, ToBt(p, q));
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
  if (IsLayerCollisionIgnored(layerA, layerB) == ignore) return;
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
  for (auto& b : impl_->bodies) s.bodies += b->inWorld ? 1 : 0;
  for (auto& c : impl_->colliders) {
    if (!c->object) continue;
    if (c->objectGroup == kStaticGroup) ++s.staticColliders;
    else ++s.triggers;
  }
  for (auto& j : impl_->joints) s.joints += j->constraint ? 1 : 0;
  s.vehicles = static_cast<int>(impl_->vehicles.size());
  s.touchingPairs = static_cast<int>(impl_->contacts.touchingCount());
  return s;
}

// --- registration ----------------------------------------------------------------------------

void PhysicsWorld::Add(RigidBody& body) {
  if (*body.record_) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->component = &body;
  *body.record_ = rec.get();
  impl_->bodyByObject.try_emplace(&body.sceneObject(), rec.get());
  Impl::Append(impl_->bodies, std::move(rec));
  impl_->orderDirty = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
  if (BodyRecord* rec = *body.record_) impl_->RemoveBody(*rec);
}

void PhysicsWorld::Add(Collider& collider) {
  if (*collider.record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->component = &collider;
  rec->id = collider.instanceId();
  *collider.record_ = rec.get();
  impl_->colliderById[rec->id] = rec.get();
  Impl::Append(impl_->colliders, std::move(rec));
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
  if (rec->vehicle) impl_->DestroyVehicle(*rec->vehicle);
  *wheel.record_ = nullptr;
  Impl::Erase(impl_->wheels, rec);
}

}  // namespace engine
