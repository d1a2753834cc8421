/*
 * Reads the controller's inputs after the updates and writes derived values back to it, doing
 * nothing unless both controller and clown are present.
 */
#include "game/scene/ClownAnimator.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/shopping/Clown.h"

void ClownAnimator::OnAfterUpdate() {
  auto* anim = sceneObject().GetComponent<engine::AnimationController>();
  auto* clown = sceneObject().GetComponent<Clown>();
  if (!anim || !clown) return;
  const float run = anim->GetFloat("run");
  // Run blends between the two speeds and walk scales the result: walk 1 and run 0.5 give 3.5.
  anim->SetFloat("speed", anim->GetFloat("walk") * (walkSpeed + (runSpeed - walkSpeed) * run));
  anim->SetFloat("angle", anim->GetFloat("turn") * turnSpeed * world().clock().deltaTime());
  // Legs swing faster while running.
  anim->walkStepsPerSecond = 2.0f + 2.0f * run;
  if (anim->GetBool("jump")) clown->jump();
}
