/*
 * Turns calls on a body into requests held in pending_, and answers questions from the Bullet body
 * where there is one. Setters and forces never touch Bullet directly; they store a value and mark
 * the record as changed. Getters fall back to the object's transform, or to zero for velocities,
 * while the body is not in the world.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const btRigidBody* Simulated(const detail::BodyRecord* rec) {
  return rec && rec->body && rec->inWorld ? rec->body.get() : nullptr;
}
}  // namespace

const btRigidBody* RigidBody::Current() const { return Simulated(*record_); }

// Without a record there is nothing to mark, but the request still stays in pending_.
void RigidBody::Requested() {
  pending_->any = true;
  if (detail::BodyRecord* rec = *record_) detail::MarkChanged(*rec);
}

void RigidBody::OnEnable() { world().Service<PhysicsWorld>().Add(*this); }

void RigidBody::OnDisable() {
  // Disabling may find no physics world, in which case there is nothing to leave.
  if (auto* physics = world().FindService<PhysicsWorld>()) physics->Remove(*this);
}

Vec3 RigidBody::velocity() const {
  // A velocity set since the last step wins over Bullet's, so a caller reads back what it just
  // set. Collected forces and velocity changes don't show here.
  if (pending_->velocity) return *pending_->velocity;
  const btRigidBody* body = Current();
  return body ? bt::ToVec3(body->getLinearVelocity()) : Vec3(0, 0, 0);
}

void RigidBody::SetVelocity(const Vec3& v) {
  pending_->velocity = v;
  Requested();
}

Vec3 RigidBody::angularVelocity() const {
  if (pending_->angularVelocity) return *pending_->angularVelocity;
  const btRigidBody* body = Current();
  return body ? bt::ToVec3(body->getAngularVelocity()) : Vec3(0, 0, 0);
}

void RigidBody::SetAngularVelocity(const Vec3& w) {
  pending_->angularVelocity = w;
  Requested();
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  Requested();
  // Each mode has its own sum because mass is not applied here: a force of 10 and an acceleration
  // of 10 can't be added together.
  switch (mode) {
    case ForceMode::Force: pending_->force += force; break;
    case ForceMode::Acceleration: pending_->acceleration += force; break;
    case ForceMode::Impulse: pending_->impulse += force; break;
    case ForceMode::VelocityChange: pending_->velocityChange += force; break;
  }
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
  Requested();
  switch (mode) {
    case ForceMode::Force: pending_->torque += torque; break;
    case ForceMode::Acceleration: pending_->angularAcceleration += torque; break;
    case ForceMode::Impulse: pending_->angularImpulse += torque; break;
    case ForceMode::VelocityChange: pending_->angularVelocityChange += torque; break;
  }
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  AddForce(force, mode);
  // The lever arm runs from the centre of mass: a force (0, 10, 0) applied 2 units along x gives a
  // torque of (0, 0, 20). A force through the centre adds none.
  AddTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void RigidBody::MovePosition(const Vec3& p) {
  transform().SetPosition(p);
  // Tells a requested move from a plain write to the transform.
  pending_->moved = true;
  Requested();
}

void RigidBody::MoveRotation(const Quat& q) {
  transform().SetRotation(q);
  pending_->moved = true;
  Requested();
}

Vec3 RigidBody::position() const {
  const btRigidBody* body = Current();
  // Bullet's transform sits at the centre of mass; toObject leads from there back to the object's
  // origin.
  return body ? bt::Position(body->getWorldTransform() * (*record_)->toObject) : transform().position();
}

Quat RigidBody::rotation() const {
  const btRigidBody* body = Current();
  return body ? bt::Rotation(body->getWorldTransform()) : transform().rotation();
}

Vec3 RigidBody::worldCenterOfMass() const {
  const btRigidBody* body = Current();
  return body ? bt::ToVec3(body->getCenterOfMassPosition()) : transform().position();
}

bool RigidBody::IsSleeping() const {
  const btRigidBody* body = Current();
  return body && !body->isActive();
}

void RigidBody::WakeUp() {
  pending_->sleep = false;
  Requested();
}

void RigidBody::Sleep() {
  // Sleep and WakeUp share one flag, so the later call wins. IsSleeping reads Bullet and doesn't
  // reflect the request yet.
  pending_->sleep = true;
  Requested();
}

}  // namespace engine
