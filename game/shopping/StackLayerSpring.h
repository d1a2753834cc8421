#pragma once
// Makes a cart-stack layer behave like part of a swaying tower. The layers ride on the
// cart (the hierarchy carries them), so on their own they would stand rigid. A spring in
// the layer's hinge leans it against the cart's acceleration (back when the cart speeds
// up, forward when it stops) and brings it upright again. It pushes only by turning, in
// equal and opposite measure on the two layers of the hinge, so it never pulls the
// joints apart.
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
  float lean = 0.6f;        // degrees of lean per unit of the cart's acceleration
  float maxLean = 2;        // degrees
  float smoothing = 0.15f;  // seconds over which the cart's speed is followed

  // The hinge's angle, degrees: positive tips the layer forward over the one below.
  float Angle() const;

 private:
  // The same, for this layer turned by `rotation` (world) about its unit `axis` (local).
  static float AngleTo(const engine::RigidBody& below, const engine::Quat& rotation, const engine::Vec3& axis);

  engine::Handle<engine::RigidBody> body_;
  engine::Handle<engine::HingeJoint> joint_;
  bool tracking_ = false;
  engine::Vec3 lastCart_{0, 0, 0};
  engine::Vec3 velocity_{0, 0, 0};
  engine::Vec3 acceleration_{0, 0, 0};
};
