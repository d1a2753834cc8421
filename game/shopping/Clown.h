#pragma once
// A keyboard-driven character: it walks and turns by the axes, runs while left Shift is
// held and jumps on "Jump", all through its animation controller's parameters. The
// animation supplies the speed ("speed") and the turn of the frame ("angle"), and calls
// the jump impulse at the right moment of its jump.
#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"

class Clown : public engine::Component {
  ENGINE_COMPONENT(Clown)
 public:
  float jumpforce = 0;  // the upward speed change of a jump

  void OnFirstFrame() override;
  void OnUpdate() override;

  bool isGrounded() const { return grounded; }
  float runBlend() const { return run; }

 private:
  // What plays the character's animation raises the jump impulse.
  friend class ClownAnimator;
  void jump();
  bool GroundTest() const;

  engine::Handle<engine::RigidBody> rigidbo;
  engine::Transform* trans = nullptr;
  engine::Handle<engine::AnimationController> anim;
  bool grounded = false;
  float run = 0;
};
