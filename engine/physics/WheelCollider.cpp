/*
 * Reports a wheel's pose, ground contact and speed from its physics record, and joins or leaves
 * the physics world on enable and disable. Without a vehicle behind the record, the queries give a
 * hanging pose, false or zero.
 */
#include "engine/physics/WheelCollider.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const btWheelInfo* Info(const detail::WheelRecord* rec) {
  // A negative index counts as no wheel and must not reach getWheelInfo.
  if (!rec || !rec->vehicle || rec->index < 0) return nullptr;
  return &rec->vehicle->vehicle->getWheelInfo(rec->index);
}
}  // namespace

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  if (const btWheelInfo* info = Info(*record_)) {
    position = bt::Position(info->m_worldTransform);
    rotation = bt::Rotation(info->m_worldTransform);
    return;
  }
  // Not simulated yet: hanging at full travel below its centre.
  const Transform& t = transform();
  rotation = t.rotation();
  position = t.TransformPoint(center) - t.up() * suspensionDistance;
}

bool WheelCollider::isGrounded() const {
  return Info(*record_) && (*record_)->grounded;
}

float WheelCollider::rpm() const {
  const detail::WheelRecord* rec = *record_;
  // A step length of zero would divide by zero below.
  if (!Info(rec) || rec->lastStep <= 0) return 0.0f;
  // Radians per step become turns per minute: 0.628 radians in 0.02 s is 31.4 radians per second,
  // about 300 rpm.
  return rec->lastDeltaRotation / rec->lastStep * 60.0f / glm::two_pi<float>();
}

void WheelCollider::OnEnable() { world().Service<PhysicsWorld>().Add(*this); }

void WheelCollider::OnDisable() {
  if (auto* physics = world().FindService<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace engine
