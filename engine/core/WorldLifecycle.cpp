// Lifecycle: registration in the frame's walks, creation, enabling and activation.
#include "engine/core/World.h"

#include "engine/core/WorldGuardCall.h"

namespace engine {

using detail::GuardCall;

void World::Register(const std::shared_ptr<Component>& component) {
  component->order_ = nextOrder_++;
  component->frameCallbacks_ = component->FrameCallbacks();
  // A template's components are never called: they stay out of the frame's walks until
  // their object leaves the template (JoinFrameWalks).
  if (component->owner_ && component->owner_->isTemplate()) return;
  AddToWalks(component);
}

void World::AddToWalks(const std::shared_ptr<Component>& c) {
  c->walked_ = true;
  components_.push_back(c);
  const std::uint8_t calls = c->frameCallbacks_;
  if (calls & kCallsPhysicsStep) physicsStepWalk_.push_back(c.get());
  if (calls & kCallsUpdate) updateWalk_.push_back(c.get());
  if (calls & kCallsAfterUpdate) afterUpdateWalk_.push_back(c.get());
  // Starting matters only to a component with a frame callback.
  if ((calls & kCallsEveryFrameCallback) && !c->started_) unstarted_.push_back(c.get());
}

void World::JoinFrameWalks(SceneObject& object) {
  for (auto& c : object.components_)
    if (!c->walked_ && !c->IsDestroyed()) {
      AddToWalks(c);
      componentsUnsorted_ = true;  // the walks keep creation order from the next compaction
    }
  for (auto& child : object.children_) JoinFrameWalks(*child);
}

void World::OnComponentAttached(Component& c) {
  if (holdLifecycle_ > 0 || !c.owner_->activeInHierarchy()) return;
  Created(c);
  if (c.enabled_ && c.owner_ && c.owner_->activeInHierarchy()) Enabled(c);
}

void World::Created(Component& c) {
  if (c.created_ || c.IsDestroyed()) return;
  c.created_ = true;
  GuardCall(*this, c, "OnCreate", [&] { c.OnCreate(); });
}

void World::Enabled(Component& c) {
  if (c.enabledNotified_ || c.IsDestroyed()) return;
  c.enabledNotified_ = true;
  GuardCall(*this, c, "OnEnable", [&] { c.OnEnable(); });
}

void World::Disabled(Component& c) {
  if (!c.enabledNotified_) return;
  c.enabledNotified_ = false;
  GuardCall(*this, c, "OnDisable", [&] { c.OnDisable(); });
}

void World::OnActivationChanged(SceneObject& object, bool wasActive) {
  const bool now = object.activeInHierarchy();
  if (now == wasActive) return;
  if (now)
    ActivateTree(object);
  else
    DeactivateTree(object);
}

void World::ActivateTree(SceneObject& object) {
  if (holdLifecycle_ > 0) return;  // the scene build or the copy runs them when complete
  // A callback may destroy the object at once: keep it until the walk is over.
  const auto keep = std::static_pointer_cast<SceneObject>(object.shared_from_this());
  auto components = object.components_;
  for (auto& c : components) {
    if (!object.activeInHierarchy()) return;  // a callback switched it off again
    Created(*c);
    if (c->enabled_ && object.activeInHierarchy()) Enabled(*c);
  }
  auto children = object.children_;
  for (auto& ch : children)
    if (ch->activeSelf_ && ch->activeInHierarchy()) ActivateTree(*ch);
}

void World::DeactivateTree(SceneObject& object) {
  const auto keep = std::static_pointer_cast<SceneObject>(object.shared_from_this());
  auto components = object.components_;
  for (auto& c : components) {
    Disabled(*c);
    routines_.StopOwner(c.get());
  }
  auto children = object.children_;
  for (auto& ch : children)
    if (ch->activeSelf_) DeactivateTree(*ch);
}

}  // namespace engine
