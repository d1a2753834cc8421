#include "game/shopping/StackLayerSpring.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void StackLayerSpring::OnCreate() {
  body_ = sceneObject().GetComponent<engine::RigidBody>();
  joint_ = sceneObject().GetComponent<engine::HingeJoint>();
}

void StackLayerSpring::TakeRest(engine::RigidBody& below, const engine::Vec3& anchor) {
  const auto& joint = *joint_;
  connectedAnchor_ = joint.autoConfigureConnectedAnchor
                         ? below.transform().InverseTransformPoint(transform().TransformPoint(anchor))
                         : joint.connectedAnchor;
  restRotation_ = glm::inverse(below.transform().rotation()) * transform().rotation();
  restBelow_ = &below;
  angle_ = turning_ = 0;
  if (const auto* spring = below.sceneObject().GetComponent<StackLayerSpring>(); spring && *spring->cartPose_)
    *cartPose_ = *spring->cartPose_;
}

const StackLayerSpring::CartPose& StackLayerSpring::PoseOf(const engine::Transform& cart) {
  auto& shared = *cartPose_;
  if (!shared) shared = std::make_shared<CartPose>();
  CartPose& pose = *shared;
  // The same stamp is the same pose to the bit: the stamp says nothing above has moved.
  const std::uint64_t at = cart.placementStamp();
  if (pose.cart != &cart || pose.at != at) {
    pose.cart = &cart;
    pose.at = at;
    pose.position = cart.position();
    pose.rotation = cart.rotation();
  }
  return pose;
}

void StackLayerSpring::Place(const engine::RigidBody& below, const engine::Vec3& anchor, const engine::Vec3& axis) {
  const auto& b = below.transform();
  auto& t = transform();
  const engine::Quat turn = restRotation_ * glm::angleAxis(angle_, axis);
  if (b.parent() == t.parent()) {
    // Layers side by side under the root: placed in the root's frame, which the cart moves.
    const engine::Quat rotation = glm::normalize(b.localRotation() * turn);
    t.SetLocalPositionAndRotation(b.localPosition() + b.localRotation() * (b.localScale() * connectedAnchor_) -
                                      rotation * (t.localScale() * anchor),
                                  rotation);
    return;
  }
  const engine::Quat rotation = b.rotation() * turn;
  t.SetPositionAndRotation(b.TransformPoint(connectedAnchor_) - rotation * (t.lossyScale() * anchor), rotation);
}

void StackLayerSpring::OnPhysicsStep() {
  auto* body = body_.get();
  auto* joint = joint_.get();
  auto* below = joint ? joint->connectedBody.get() : nullptr;
  auto* cart = transform().parent();
  if (!body || !below || !cart || body->constraints == engine::RigidBodyConstraints::FreezeAll) return;
  const float dt = world().clock().fixedDeltaTime();
  if (dt <= 0) return;
  const engine::Vec3 anchor = joint->anchor;
  const engine::Vec3 localAxis = glm::normalize(joint->axis);
  if (restBelow_.get() != below) TakeRest(*below, anchor);

  // The cart moves in whole steps; following its speed over a few of them turns a start
  // or a stop into a short lean rather than one kick.
  const CartPose& pose = PoseOf(*cart);
  const engine::Vec3 at = pose.position;
  if (tracking_) {
    const engine::Vec3 change = ((at - lastCart_) / dt - velocity_) * std::min(1.0f, dt / std::max(smoothing, dt));
    velocity_ += change;
    acceleration_ = change / dt;
  }
  lastCart_ = at;
  tracking_ = true;

  // The layer's turn in the world, by way of the root's, which every layer reads this step.
  const engine::Vec3 axis = pose.rotation * (transform().localRotation() * localAxis);
  const engine::Vec3 forward = glm::normalize(glm::cross(axis, engine::kUp));  // the way a lean tips
  const float aimed = std::clamp(-lean * glm::dot(acceleration_, forward), -maxLean, maxLean);
  const float torque = stiffness * (glm::radians(aimed) - angle_) - damping * turning_;
  turning_ += torque / std::max(inertia, 1e-3f) * dt;
  angle_ += turning_ * dt;
  if (joint->useLimits) {
    const float lo = glm::radians(std::min(joint->minAngle, joint->maxAngle));
    const float hi = glm::radians(std::max(joint->minAngle, joint->maxAngle));
    if (angle_ < lo || angle_ > hi) {
      angle_ = std::clamp(angle_, lo, hi);
      turning_ = 0;  // the stop takes the swing
    }
  }
  Place(*below, anchor, localAxis);
}
