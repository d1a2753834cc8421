/*
 * Drives a character through its animation controller: each update tests the ground, writes the
 * input as parameters, and reads back the speed and angle that move the body and turn the object.
 * OnFirstFrame must have fetched the components first, or OnUpdate does nothing. The jump impulse
 * comes separately and uses the run blend left by the last update.
 */
#include "game/shopping/Clown.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr float kRayLength = 0.15f;
// A full blend from 0 to 1 takes about 40 frames.
constexpr float kRunStep = 0.025f;  // per frame, whatever the frame's length
// Rays start 0.1 above the position, so a length of 0.15 reaches 0.05 below it.
const engine::Vec3 kRayOffsets[] = {{0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, -0.1f}, {0, 0.1f, 0}, {-0.1f, 0.1f, -0.1f},
                                    {-0.1f, 0.1f, 0.1f}};
}  // namespace

void Clown::OnFirstFrame() {
  rigidbo = sceneObject().GetComponent<engine::RigidBody>();
  trans = &transform();
  anim = sceneObject().GetComponent<engine::AnimationController>();
}

bool Clown::GroundTest() const {
  auto& physics = world().Service<engine::PhysicsWorld>();
  const engine::Vec3 at = trans->position();
  for (const auto& offset : kRayOffsets) {
    // A trigger volume is no floor to stand on.
    if (physics.Raycast(engine::Ray{at + offset, {0, -1, 0}}, kRayLength, engine::kDefaultRaycastLayers,
                        engine::QueryTriggers::Ignore))
      return true;
  }
  return false;
}

void Clown::OnUpdate() {
  auto* animator = anim.get();
  auto* body = rigidbo.get();
  if (!animator || !body || !trans) return;
  const auto& input = world().Service<engine::Input>();

  grounded = GroundTest();
  animator->SetBool("gr", grounded);
  animator->SetFloat("walk", input.Axis("Vertical"));
  // In the air the velocity is left alone, so the jump impulse and gravity are not overwritten.
  if (grounded) body->SetVelocity(trans->forward() * animator->GetFloat("speed"));
  animator->SetFloat("turn", input.Axis("Horizontal"));
  trans->Rotate({0, animator->GetFloat("angle"), 0});

  run += input.KeyHeld(engine::Key::LeftShift) ? kRunStep : -kRunStep;
  run = std::clamp(run, 0.0f, 1.0f);
  animator->SetFloat("run", run);
  animator->SetBool("jump", input.ButtonDown("Jump") && grounded);
}

void Clown::jump() {
  auto* body = rigidbo.get();
  if (!body || !trans) return;
  body->AddForce(engine::kUp * jumpforce + trans->forward() * (run * 2), engine::ForceMode::VelocityChange);
}
