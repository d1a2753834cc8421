#pragma once
// The props scene's stand-in for the character's animation: from the controller's
// "walk", "run" and "turn" it supplies "speed" and the frame's "angle", as an animation
// would, and raises the jump impulse when the jump starts (the animation's event).
// It runs after the frame's updates, so the character reads its values a frame later,
// as it would read an animation's.
#include "engine/core/Component.h"

class ClownAnimator : public engine::Component {
  ENGINE_COMPONENT(ClownAnimator)
 public:
  float walkSpeed = 2.0f;   // world units per second at "walk" 1
  float runSpeed = 5.0f;    // at "walk" 1 and "run" 1
  float turnSpeed = 140.0f; // degrees per second at "turn" 1

  void OnAfterUpdate() override;
};
