/*
 * Keeps weak handles to animation controllers and drives them from one world hook, held from
 * constructor to destructor. Each pass poses a controller first and applies its hand goals last,
 * so goals set by the callbacks in between take effect in the same frame.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(&world) {
  hook_ = world.AddHook(FramePhase::Animation, "animation", [this] { RunPass(); });
}

AnimationSystem::~AnimationSystem() { world_->RemoveHook(hook_); }

void AnimationSystem::Register(AnimationController& controller) {
  std::erase_if(controllers_, [](const auto& h) { return !h; });
  for (auto& h : controllers_)
    if (h.get() == &controller) return;
  controllers_.emplace_back(&controller);
}

void AnimationSystem::Unregister(AnimationController& controller) {
  std::erase_if(controllers_, [&](const auto& h) { return !h || h.get() == &controller; });
}

void AnimationSystem::RunPass() {
  const float dt = world_->clock().deltaTime();
  const auto controllers = controllers_;  // callbacks may enable or disable controllers
  for (const auto& h : controllers) {
    AnimationController* c = h.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    World::Guarded("animation", [&] { c->Animate(dt); });
    SceneObject& object = c->sceneObject();
    const Handle<SceneObject> alive(&object);
    const auto components = object.components();
    for (const auto& comp : components) {
      // A callback may destroy the object or the controller; the remaining components are then
      // skipped.
      if (!alive || !h) break;
      if (comp->IsDestroyed() || !comp->isActiveAndEnabled()) continue;
      World::Guarded("OnHandGoals", [&] { comp->OnHandGoals(0); });
    }
    // Asked again because a callback may have disabled the controller, and then its goals are not
    // applied.
    if (h && h->isActiveAndEnabled()) World::Guarded("hand goals", [&] { h->ApplyHandGoals(); });
  }
}

}  // namespace engine
