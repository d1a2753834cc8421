// The world's objects and templates, and copies of them.
#include "engine/core/World.h"

#include <stdexcept>

namespace engine {

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_shared<SceneObject>(*this, std::move(name));
  SceneObject* raw = object.get();
  if (parent) {
    CheckParent(*parent, "CreateObject");
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

SceneObject* World::CreateTemplate(std::string name) {
  auto object = std::make_shared<SceneObject>(*this, std::move(name));
  // The mark sends OwnerList to templates_ for this parentless object; without it the search would
  // go to roots_, which does not hold it.
  object->templateRoot_ = true;
  templates_.push_back(object);
  return object.get();
}

void World::CheckParent(const SceneObject& parent, const char* what) const {
  if (parent.world_ != this) throw std::invalid_argument(std::string(what) + ": parent belongs to another world");
  // A dying parent would drop the new child without its destruction callbacks.
  if (parent.destroyed_ || parent.destroying_)
    throw DeadHandleError(std::string(what) + ": parent '" + parent.name_ + "' is destroyed");
}

// Finds the list that holds the owning pointer. The parent is asked first, so templateRoot_
// matters only for an object without one.
std::vector<std::shared_ptr<SceneObject>>* World::OwnerList(SceneObject& object) {
  if (object.parent_) return &object.parent_->children_;
  return object.templateRoot_ ? &templates_ : &roots_;
}

// Copies depth first: the object's own fields, then its live components, then its live children by
// recursion. Each copy is entered in map under its original's address; destroyed parts are skipped
// and so have no entry. The returned root has no parent yet: CopyInto links it.
std::shared_ptr<SceneObject> World::CopyTree(const SceneObject& original,
                                             std::unordered_map<const Object*, std::shared_ptr<Object>>& map) {
  auto copy = std::make_shared<SceneObject>(*this, original.name_);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->transform_.CopyLocalFrom(original.transform_);
  map[&original] = copy;
  for (auto& c : original.components_) {
    if (c->IsDestroyed()) continue;
    std::shared_ptr<Component> cc = c->Clone();
    cc->owner_ = copy.get();
    cc->enabled_ = c->enabled_;
    copy->components_.push_back(cc);
    Register(cc);
    map[c.get()] = cc;
  }
  for (auto& child : original.children_) {
    if (child->destroyed_) continue;
    auto childCopy = CopyTree(*child, map);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
  return CopyInto(original, parent, nullptr, nullptr);
}

SceneObject* World::Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
  return CopyInto(original, parent, &position, &rotation);
}

SceneObject* World::CopyInto(const SceneObject& original, SceneObject* parent, const Vec3* position,
                             const Quat* rotation) {
  if (original.destroyed_) throw DeadHandleError("Instantiate of a destroyed object '" + original.name_ + "'");
  if (parent) CheckParent(*parent, "Instantiate");
  std::unordered_map<const Object*, std::shared_ptr<Object>> map;
  detail::HandleRecorder recorder;
  detail::HandleRecorder* previous = detail::gHandleRecorder;
  detail::gHandleRecorder = &recorder;
  // While this count is above zero the new tree is not activated. Inside a scene builder
  // BuildScene holds it too, so it is still above zero at the end here and activation is left to
  // BuildScene's loop.
  ++holdLifecycle_;
  std::shared_ptr<SceneObject> copy;
  try {
    copy = CopyTree(original, map);
  } catch (...) {
    detail::gHandleRecorder = previous;
    --holdLifecycle_;
    // CopyTree registers components as it goes, so a throw midway leaves some registered; map
    // still reaches them to mark them destroyed.
    for (auto& [from, to] : map) to->destroyed_ = true;
    componentsDestroyed_ = true;
    throw;
  }
  detail::gHandleRecorder = previous;
  // Waits for the whole tree, because a handle in an early component may name a child copied
  // later, which is in map only now.
  for (HandleBase* h : recorder.handles) h->Remap(map);

  copy->name_ = original.name_ + "(Copy)";
  SceneObject* raw = copy.get();
  if (parent) {
    // Linking after the copy lets parent be the original itself: its child list does not grow
    // while CopyTree walks it.
    copy->parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  // With an explicit placement the position and rotation are world values.
  if (position) {
    raw->transform_.SetPosition(*position);
    raw->transform_.SetRotation(*rotation);
  }
  --holdLifecycle_;
  if (holdLifecycle_ == 0 && raw->activeInHierarchy()) {
    // A creation callback may destroy the object; this reference keeps it alive so that destroyed_
    // can still be read below.
    const auto keep = std::static_pointer_cast<SceneObject>(raw->shared_from_this());
    ActivateTree(*raw);
    if (raw->destroyed_) return nullptr;  // its creation callbacks destroyed it at once
  }
  return raw;
}

}  // namespace engine
