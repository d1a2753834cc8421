#include "game/shopping/StackLayerSpring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void StackLayerSpring::OnCreate() {
  body_ = sceneObject().GetComponent<engine::RigidBody>();
  joint_ = sceneObject().GetComponent<engine::HingeJoint>();
}

float StackLayerSpring::Angle() const {
  auto* joint = joint_.get();
  auto* below = joint ? joint->connectedBody.get() : nullptr;
  if (!below) return 0;
  return AngleTo(*below, transform().rotation(), glm::normalize(joint->axis));
}

float StackLayerSpring::AngleTo(const engine::RigidBody& below, const engine::Quat& rotation, const engine::Vec3& axis) {
  const engine::Quat relative = glm::inverse(below.transform().rotation()) * rotation;
  // The twist of the relative turn about the hinge's axis.
  const float along = glm::dot(engine::Vec3(relative.x, relative.y, relative.z), axis);
  float angle = 2.0f * std::atan2(along, relative.w);
  if (angle > glm::pi<float>()) angle -= 2 * glm::pi<float>();
  if (angle < -glm::pi<float>()) angle += 2 * glm::pi<float>();
  return glm::degrees(angle);
}

void StackLayerSpring::OnPhysicsStep() {
  auto* body = body_.get();
  auto* joint = joint_.get();
  auto* below = joint ? joint->connectedBody.get() : nullptr;
  auto* cart = transform().parent();
  if (!body || !below || !cart || body->isKinematic || body->constraints == engine::RigidBodyConstraints::FreezeAll)
    return;
  const float dt = world().clock().fixedDeltaTime();
  if (dt <= 0) return;
  // The cart moves in whole steps; following its speed over a few of them turns a start
  // or a stop into a short lean rather than one kick.
  const engine::Vec3 at = cart->position();
  if (tracking_) {
    const engine::Vec3 change = ((at - lastCart_) / dt - velocity_) * std::min(1.0f, dt / std::max(smoothing, dt));
    velocity_ += change;
    acceleration_ = change / dt;
  }
  lastCart_ = at;
  tracking_ = true;

  const engine::Vec3 localAxis = glm::normalize(joint->axis);
  const engine::Quat rotation = transform().rotation();
  const engine::Vec3 axis = rotation * localAxis;
  const engine::Vec3 forward = glm::normalize(glm::cross(axis, engine::kUp));  // the way a lean tips
  const float aimed = std::clamp(-lean * glm::dot(acceleration_, forward), -maxLean, maxLean);
  const float turning = glm::dot(body->angularVelocity() - below->angularVelocity(), axis);
  const float torque = stiffness * glm::radians(aimed - AngleTo(*below, rotation, localAxis)) - damping * turning;
  body->AddTorque(axis * torque);
  if (!below->isKinematic) below->AddTorque(-axis * torque);
}
