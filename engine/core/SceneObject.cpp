/*
 * Keeps the scene tree consistent: an object holds its children by shared pointer and its parent
 * by raw pointer, while the world holds the roots. Whether an object is active or part of a
 * template is not stored as a result but worked out by walking up parent_. Changes of activation,
 * parent and components are reported to the world after the object's own fields are updated.
 * SetParent joins these parts: it moves ownership between lists and watch counts between chains,
 * then restores the world placement through the transform.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // feedAt_ is nonzero while the change feed has an entry for this transform, so that entry is
  // dropped before the transform's memory goes. The world must still exist at this point.
  if (transform_.feedAt_ != 0) world_->changes().Forget(transform_);
}

// One inactive object or template root anywhere up the chain, itself included, makes this false.
// Destruction is checked for this object alone.
bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_ || o->templateRoot_) return false;
  }
  return !destroyed_;
}

bool SceneObject::isTemplate() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->templateRoot_;
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Read before the flag flips, since the old state cannot be worked out afterwards. Under an
  // inactive parent it is false both before and after.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  transform_.NoticeWatchers(change::kActivation);
  world_->OnActivationChanged(*this, was);
}

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& c : children_) c->SetLayerRecursively(layer);
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  // IsChildOf counts the object itself, so becoming its own parent is refused too. This comes
  // before any change, so the throw leaves the tree as it was.
  if (parent && parent->IsChildOf(this))
    throw std::invalid_argument("SetParent: '" + name_ + "' cannot become a child of its own descendant");
  if (parent) world_->CheckParent(*parent, "SetParent");
  // Taken while the old chain still applies; once parent_ changes, these getters answer for the
  // new one.
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  const bool was = activeInHierarchy();
  const bool wasTemplate = isTemplate();

  auto* list = world_->OwnerList(*this);
  std::shared_ptr<SceneObject> self;
  if (list) {
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it != list->end()) {
      // Copied before the erase, which could otherwise drop the last owner and delete this object
      // in the middle of the call.
      self = *it;
      list->erase(it);
    }
  }
  if (!self) self = std::static_pointer_cast<SceneObject>(shared_from_this());
  // The template flag belongs on a root: under a parent it is cleared, and isTemplate() then
  // answers from the new root.
  templateRoot_ = templateRoot_ && parent == nullptr;
  transform_.MoveWatches(parent_, parent);
  parent_ = parent;
  transform_.MarkChanged();  // placed in the world through another chain now
  transform_.NoticeWatchers(change::kReparented);
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    world_->roots_.push_back(std::move(self));
  if (wasTemplate && !isTemplate()) world_->JoinFrameWalks(*this);

  if (keepWorldPlacement) {
    // The world setters convert through the current parent, so they must run after parent_ is
    // switched.
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    // Scale is divided per axis: world 6 under a parent at 2 gives local 3. Where the parent's
    // axis is 0, the world value is taken as the local one to avoid dividing by zero.
    const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1);
    transform_.SetLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  }
  world_->OnActivationChanged(*this, was);
}

SceneObject* SceneObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// A snapshot, so a caller can reparent or reorder children while looping over it. The pointers do
// not keep the objects alive.
std::vector<SceneObject*> SceneObject::children() const {
  std::vector<SceneObject*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

int SceneObject::siblingIndex() const {
  const auto* list = world_->OwnerList(const_cast<SceneObject&>(*this));
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  // An object found in no list also gets 0, so 0 alone does not prove it comes first.
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  auto* list = world_->OwnerList(*this);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
  if (it == list->end()) return;
  auto self = *it;
  list->erase(it);
  // The range is that of the list without this object, so index is the final position: in A, B, C,
  // moving A to 1 gives B, A, C, and the huge index from SetAsLastSibling is cut to 2.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes one name per round: "Arm/Hand" finds Arm, then looks for Hand among Arm's children. The
// first live match on a level is final; a later sibling of the same name is not tried if the rest
// of the path fails. An empty path gives nullptr.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : current->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

// A match below an earlier child wins over a later direct child. Destroyed children are skipped
// with everything below them.
SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->destroyed_) continue;
    if (c->name_ == name) return c.get();
    if (auto* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
  // During its destruction callbacks the object is already past saving.
  if (destroyed_ || destroying_) throw DeadHandleError("AddComponent on a destroyed object '" + name_ + "'");
  // The owner and the list entry are set first, so the world's calls below get a component that
  // already belongs to its object.
  component->owner_ = this;
  components_.push_back(component);
  world_->Register(component);
  world_->OnComponentAttached(*component);
}

void SceneObject::Detach(Component* component) {
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [component](const auto& c) { return c.get() == component; }),
                    components_.end());
}

}  // namespace engine
