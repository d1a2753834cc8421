#pragma once
// Makes a cart-stack layer behave like part of a swaying tower. The layers ride on the
// cart (the hierarchy carries them) and touch nothing, so the hinge is worked out here
// rather than by the physics solver: each step the spring turns the layer about its hinge
// on the layer below, leaning it against the cart's acceleration (back when the cart
// speeds up, forward when it stops) and bringing it upright again, within the hinge's
// limits, and places it so that its anchor stays on the layer below. The layer's body is
// kinematic: the simulation follows where the spring puts it.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"

class StackLayerSpring : public engine::Component {
  ENGINE_COMPONENT(StackLayerSpring)
 public:
  void OnCreate() override;
  void OnPhysicsStep() override;

  float stiffness = 40;     // torque per radian away from the aimed angle
  float damping = 2;        // torque per radian per second of the hinge's turning
  float inertia = 0.6f;     // of the layer about its hinge
  float lean = 0.6f;        // degrees of lean per unit of the cart's acceleration
  float maxLean = 2;        // degrees
  float smoothing = 0.15f;  // seconds over which the cart's speed is followed

  // The hinge's angle, degrees: positive tips the layer forward over the one below.
  float Angle() const { return glm::degrees(angle_); }

 private:
  // The cart's pose in the world as of a placement stamp: worked out by the first layer of
  // a stack that asks in a step and read by the others, which share it.
  struct CartPose {
    const engine::Transform* cart = nullptr;
    std::uint64_t at = 0;
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation{1, 0, 0, 0};
  };
  const CartPose& PoseOf(const engine::Transform& cart);
  // Where the layer stands on the layer below when it is upright, taken the first step.
  void TakeRest(engine::RigidBody& below, const engine::Vec3& anchor);
  void Place(const engine::RigidBody& below, const engine::Vec3& anchor, const engine::Vec3& axis);

  engine::Handle<engine::RigidBody> body_;
  engine::Handle<engine::HingeJoint> joint_;
  bool tracking_ = false;
  engine::Vec3 lastCart_{0, 0, 0};
  engine::Vec3 velocity_{0, 0, 0};
  engine::Vec3 acceleration_{0, 0, 0};
  engine::Handle<engine::RigidBody> restBelow_;  // the layer the rest was taken on, once taken
  engine::Quat restRotation_{1, 0, 0, 0};       // relative to the layer below
  engine::Vec3 connectedAnchor_{0, 0, 0};       // in the layer below's space
  float angle_ = 0;                             // radians
  float turning_ = 0;                           // radians per second
  engine::NotCopied<std::shared_ptr<CartPose>> cartPose_;  // the layer below's, when it has one
};
