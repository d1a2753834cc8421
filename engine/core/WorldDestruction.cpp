// Destruction: deferred to the end of the frame, or at once when asked.
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/WorldGuardCall.h"

namespace engine {

using detail::GuardCall;

void World::Destroy(SceneObject* object) {
  if (object && !object->destroyed_) pendingObjectDestroys_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (component && !component->IsDestroyed()) pendingComponentDestroys_.emplace_back(component);
}

void World::DestroyImmediate(SceneObject* object) {
  if (object) DestroyNow(*object);
}

void World::DestroyImmediate(Component* component) {
  if (component) DestroyNow(*component);
}

void World::MarkSurvivesLoad(SceneObject* object) {
  if (object) object->root()->survivesLoad_ = true;
}

void World::DestroyNow(Component& c) {
  // Also when its own destruction callbacks ask for it again.
  if (c.IsDestroyed() || std::exchange(c.destroying_, true)) return;
  Disabled(c);
  if (c.created_) GuardCall(*this, c, "OnDestroy", [&] { c.OnDestroy(); });
  routines_.StopOwner(&c);
  routines_.CancelCalls(&c);
  MarkDestroyed(c);
  if (c.owner_) c.owner_->Detach(&c);
  c.owner_ = nullptr;
}

void World::MarkDestroyed(Component& c) {
  c.destroyed_ = true;
  componentsDestroyed_ = true;
  for (Component*& instance : instances_)
    if (instance == &c) instance = nullptr;
}

void World::DestroyNow(SceneObject& object) {
  if (object.destroying_) return;
  auto keep = std::static_pointer_cast<SceneObject>(object.shared_from_this());
  if (object.activeInHierarchy()) DeactivateTree(object);
  // Destruction callbacks first, the whole subtree, then release it.
  std::vector<std::shared_ptr<Component>> destroyed;
  std::function<void(SceneObject&)> destroySubtree = [&](SceneObject& o) {
    if (o.destroying_) return;
    o.destroying_ = true;
    auto children = o.children_;
    for (auto& ch : children) destroySubtree(*ch);
    auto components = o.components_;
    for (auto& c : components) {
      if (c->IsDestroyed()) continue;
      // A component whose own destruction led here has had its callbacks already.
      if (!std::exchange(c->destroying_, true)) {
        Disabled(*c);  // still enabled when the destruction began inside a deactivation
        if (c->created_) GuardCall(*this, *c, "OnDestroy", [&] { c->OnDestroy(); });
      }
      routines_.StopOwner(c.get());
      routines_.CancelCalls(c.get());
      MarkDestroyed(*c);
      destroyed.push_back(c);
    }
    o.destroyed_ = true;
    changes_.Forget(o.transform_);
  };
  destroySubtree(object);
  // Roots ended together leave their lists in one pass (DestroyRoots), not one search each.
  if (object.parent_ || bulkRootDestruction_ == 0)
    if (auto* list = OwnerList(object))
      list->erase(std::remove_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &object; }),
                  list->end());
  for (auto& c : destroyed) c->owner_ = nullptr;
  std::function<void(SceneObject&)> release = [&](SceneObject& o) {
    for (auto& ch : o.children_) release(*ch);
    o.components_.clear();
    o.children_.clear();
  };
  release(object);
  // Its colliders and the like gave up their watches as they were disabled; this is for
  // what a failed callback may have left.
  object.transform_.MoveWatches(object.parent_, nullptr);
  object.parent_ = nullptr;
}

void World::DestroyRoots(bool keepSurvivors) {
  ++bulkRootDestruction_;
  for (auto* list : {&roots_, &templates_}) {
    const auto roots = *list;  // callbacks may add roots; they stay
    for (auto& r : roots)
      if (!(keepSurvivors && r->survivesLoad_)) DestroyNow(*r);
  }
  --bulkRootDestruction_;
  for (auto* list : {&roots_, &templates_}) std::erase_if(*list, [](const auto& r) { return r->destroyed_; });
}

}  // namespace engine
