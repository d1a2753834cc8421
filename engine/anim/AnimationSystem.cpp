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

namespace {
// Most objects have no component with the callback: they need no copy of their list.
bool AnyHandGoals(const SceneObject& object) {
  for (const auto& comp : object.components())
    if (comp->FrameCallbacks() & kCallsHandGoals) return true;
  return false;
}
}  // namespace

void AnimationSystem::RunPass() {
  const float dt = world_->clock().deltaTime();
  const bool drawn = world_->HasHooks(FramePhase::Draw);
  // Callbacks may enable or disable controllers: the pass walks a copy, kept between
  // passes for its room (a pass run from inside one makes its own).
  std::vector<Handle<AnimationController>> nested;
  std::vector<Handle<AnimationController>>& controllers = running_ ? nested : scratch_;
  controllers = controllers_;
  ++running_;
  for (const auto& h : controllers) {
    AnimationController* c = h.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (!drawn && c->culling == AnimationController::Culling::WhenNotDrawn) continue;
    World::Guarded("animation", [&] { c->Animate(dt); });
    SceneObject& object = c->sceneObject();
    if (AnyHandGoals(object)) {
      const Handle<SceneObject> alive(&object);
      const auto components = object.components();
      for (const auto& comp : components) {
        if (!alive || !h) break;
        if (comp->IsDestroyed() || !comp->isActiveAndEnabled()) continue;
        World::Guarded("OnHandGoals", [&] { comp->OnHandGoals(0); });
      }
    }
    if (h && h->isActiveAndEnabled()) World::Guarded("hand goals", [&] { h->ApplyHandGoals(); });
  }
  --running_;
  controllers.clear();  // holds no controller between passes
}

}  // namespace engine
