#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Guard.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Live worlds, oldest first. Worlds may end in any order.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
// The world whose frame, scene build or callback runs now.
thread_local World* tRunning = nullptr;

template <class F>
void GuardCall(World& world, Component& c, const char* callback, F&& f) {
  // Statics the callback reaches belong to the world that calls it.
  World::CurrentScope current(world);
  // engine::Guard's boundary, with the label made only when something escaped.
  try {
    std::forward<F>(f)();
  } catch (...) {
    LogEscapedError(GuardLabel(c.TypeName(), callback));
  }
}
}  // namespace

World::World() { LiveWorlds().push_back(this); }

World::~World() {
  CurrentScope current(*this);
  DestroyRoots(false);
  routines_.Clear();
  physicsStepWalk_.clear();
  updateWalk_.clear();
  afterUpdateWalk_.clear();
  unstarted_.clear();
  components_.clear();
  pendingObjectDestroys_.clear();
  pendingComponentDestroys_.clear();
  // Newest first; a service gone is no longer found by the ones still tearing down.
  while (!serviceOrder_.empty()) {
    auto owned = std::move(serviceOrder_.back());
    serviceOrder_.pop_back();
    services_.erase(owned.first);
    owned.second.reset();
  }
  for (auto& phase : hooks_) phase.clear();
  // Objects kept alive past the world must not reach back into it.
  for (Transform* t : changedTransforms_)
    if (t) t->listedAt_ = 0;
  changedTransforms_.clear();
  store_.Clear();
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

World& World::Current() {
  World* current = CurrentOrNull();
  if (!current) throw std::logic_error("no engine::World exists");
  return *current;
}

World* World::CurrentOrNull() {
  if (tRunning) return tRunning;
  return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

World::CurrentScope::CurrentScope(World& world) : previous_(std::exchange(tRunning, &world)) {}
World::CurrentScope::~CurrentScope() { tRunning = previous_; }

void World::Guarded(const char* where, const std::function<void()>& fn) { Guard(where, fn); }

// --- objects ------------------------------------------------------------------------------

void World::ListChanged(Transform& t) {
  changedTransforms_.push_back(&t);
  t.listedAt_ = static_cast<std::uint32_t>(changedTransforms_.size());
}

void World::UnlistChanged(Transform& t) {
  if (t.listedAt_ == 0) return;
  changedTransforms_[t.listedAt_ - 1] = nullptr;
  t.listedAt_ = 0;
}

void World::TakeChangedTransforms(std::vector<Transform*>& out) {
  out.clear();
  for (Transform* t : changedTransforms_)
    if (t) {
      t->listedAt_ = 0;
      out.push_back(t);
    }
  changedTransforms_.clear();
}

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

std::vector<std::shared_ptr<SceneObject>>* World::OwnerList(SceneObject& object) {
  if (object.parent_) return &object.parent_->children_;
  return object.templateRoot_ ? &templates_ : &roots_;
}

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
  ++holdLifecycle_;
  std::shared_ptr<SceneObject> copy;
  try {
    copy = CopyTree(original, map);
  } catch (...) {
    detail::gHandleRecorder = previous;
    --holdLifecycle_;
    for (auto& [from, to] : map) to->destroyed_ = true;
    componentsDestroyed_ = true;
    throw;
  }
  detail::gHandleRecorder = previous;
  for (HandleBase* h : recorder.handles) h->Remap(map);

  copy->name_ = original.name_ + "(Copy)";
  SceneObject* raw = copy.get();
  if (parent) {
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
    const auto keep = std::static_pointer_cast<SceneObject>(raw->shared_from_this());
    ActivateTree(*raw);
    if (raw->destroyed_) return nullptr;  // its creation callbacks destroyed it at once
  }
  return raw;
}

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
  c.destroyed_ = true;
  componentsDestroyed_ = true;
  if (c.owner_) c.owner_->Detach(&c);
  c.owner_ = nullptr;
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
      c->destroyed_ = true;
      componentsDestroyed_ = true;
      destroyed.push_back(c);
    }
    o.destroyed_ = true;
    UnlistChanged(o.transform_);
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

// --- lifecycle ----------------------------------------------------------------------------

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

// --- finding ------------------------------------------------------------------------------

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->destroyed_) out.push_back(r.get());
  return out;
}

namespace {
SceneObject* FindIn(SceneObject& o, const std::function<bool(const SceneObject&)>& match) {
  if (!o.activeInHierarchy()) return nullptr;
  if (match(o)) return &o;
  for (auto* c : o.children())
    if (auto* f = FindIn(*c, match)) return f;
  return nullptr;
}
void FindAllIn(SceneObject& o, const std::function<bool(const SceneObject&)>& match, std::vector<SceneObject*>& out) {
  if (!o.activeInHierarchy()) return;
  if (match(o)) out.push_back(&o);
  for (auto* c : o.children()) FindAllIn(*c, match, out);
}
}  // namespace

SceneObject* World::Find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const auto first = nameOrPath.substr(0, slash);
    for (auto* r : Roots())
      if (r->name() == first && r->activeInHierarchy()) {
        auto* f = r->FindChild(nameOrPath.substr(slash + 1));
        if (f && f->activeInHierarchy()) return f;
      }
    return nullptr;
  }
  for (auto* r : Roots())
    if (auto* f = FindIn(*r, [&](const SceneObject& o) { return o.name() == nameOrPath; })) return f;
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (auto* r : Roots())
    if (auto* f = FindIn(*r, [&](const SceneObject& o) { return o.tag() == tag; })) return f;
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto* r : Roots()) FindAllIn(*r, [&](const SceneObject& o) { return o.tag() == tag; }, out);
  return out;
}

// --- scenes -------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

void World::LoadScene(const std::string& name) {
  if (!scenes_.count(name)) {
    Log::Error(fmt::format("LoadScene: no scene named '{}'", name));
    return;
  }
  if (inFrame_) {
    pendingScene_ = name;
    return;
  }
  CurrentScope current(*this);
  UnloadScene();
  BuildScene(name);
}

void World::ReloadScene() {
  if (!activeScene_.empty()) LoadScene(activeScene_);
}

void World::UnloadScene() {
  DestroyRoots(true);
  // Requests for survivors stay: they still end at the end of the next frame.
  RunHooks(FramePhase::SceneUnloaded);
  CompactComponents();
}

void World::BuildScene(const std::string& name) {
  activeScene_ = name;
  ++holdLifecycle_;
  Guarded("scene builder", [&] { scenes_.at(name)(*this); });
  --holdLifecycle_;
  ++sceneLoads_;
  // Creation callbacks for every active object, in creation order.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Component> c = components_[i];
    if (c->IsDestroyed() || c->created_ || !c->owner_ || !c->owner_->activeInHierarchy()) continue;
    Created(*c);
    if (c->enabled_ && c->owner_ && c->owner_->activeInHierarchy()) Enabled(*c);
  }
  RunHooks(FramePhase::SceneLoaded);
}

// --- frames -------------------------------------------------------------------------------

HookId World::AddHook(FramePhase phase, std::string name, std::function<void()> hook) {
  const HookId id = nextHook_++;
  hooks_[static_cast<std::size_t>(phase)].push_back(
      Hook{id, std::move(name), std::make_unique<const std::function<void()>>(std::move(hook))});
  return id;
}

void World::RemoveHook(HookId id) {
  if (id == 0) return;
  for (auto& phase : hooks_)
    for (auto& h : phase)
      if (h.id == id) h.id = 0;
  // During a walk the hook may be the one running: it is erased when the walks end.
  hooksRemoved_ = true;
  if (hookWalks_ == 0) CompactHooks();
}

bool World::HasHooks(FramePhase phase) const {
  for (const Hook& h : hooks_[static_cast<std::size_t>(phase)])
    if (h.id != 0) return true;
  return false;
}

void World::CompactHooks() {
  if (!std::exchange(hooksRemoved_, false)) return;
  for (auto& phase : hooks_) std::erase_if(phase, [](const Hook& h) { return h.id == 0; });
}

void World::RunHooks(FramePhase phase) {
  // Walked by index without erasing, so that hooks may add and remove hooks; hooks added
  // now wait for the next walk.
  auto& hooks = hooks_[static_cast<std::size_t>(phase)];
  const std::size_t count = hooks.size();
  if (count == 0) return;
  ++hookWalks_;
  for (std::size_t i = 0; i < count; ++i) {
    if (hooks[i].id == 0) continue;
    const std::function<void()>& fn = *hooks[i].fn;  // stays put while the list grows
    if (hookTracer_) hookTracer_(phase, hooks[i].name);
    try {
      fn();
    } catch (...) {
      const std::string& name = hooks[i].name;
      LogEscapedError(name.empty() ? GuardLabel("frame hook") : GuardLabel(std::string_view(name)));
    }
  }
  if (--hookWalks_ == 0) CompactHooks();
}

void World::CallAll(const std::vector<Component*>& walk, void (Component::*callback)(), const char* name) {
  ++componentWalks_;
  const std::size_t count = walk.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = walk[i];  // components_ keeps it while the walks last
    if (c->IsDestroyed() || !c->created_ || !c->enabled_ || !c->owner_ || !c->started_) continue;
    if (!c->owner_->activeInHierarchy()) continue;
    GuardCall(*this, *c, name, [&] { (c->*callback)(); });
  }
  --componentWalks_;
}

void World::StartNewComponents() {
  ++componentWalks_;
  const std::size_t count = unstarted_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = unstarted_[i];
    if (c->IsDestroyed() || c->started_ || !c->created_ || !c->enabled_ || !c->owner_) continue;
    if (!c->owner_->activeInHierarchy()) continue;
    c->started_ = true;
    if (c->frameCallbacks_ & kCallsFirstFrame) GuardCall(*this, *c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
  }
  --componentWalks_;
}

void World::CompactComponents() {
  if (componentWalks_ > 0) return;  // a frame stepped from inside a walk: the outer one compacts
  std::erase_if(unstarted_, [](const Component* c) { return c->IsDestroyed() || c->started_; });
  if (std::exchange(componentsDestroyed_, false)) {
    // The plain-pointer walks first: components_ owns what they point to.
    const auto gone = [](const Component* c) { return c->IsDestroyed(); };
    std::erase_if(physicsStepWalk_, gone);
    std::erase_if(updateWalk_, gone);
    std::erase_if(afterUpdateWalk_, gone);
    std::erase_if(components_, [](const auto& c) { return c->IsDestroyed(); });
  }
  if (std::exchange(componentsUnsorted_, false)) {
    std::stable_sort(components_.begin(), components_.end(),
                     [](const auto& a, const auto& b) { return a->order_ < b->order_; });
    const auto byCreation = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    for (auto* walk : {&physicsStepWalk_, &updateWalk_, &afterUpdateWalk_, &unstarted_})
      std::stable_sort(walk->begin(), walk->end(), byCreation);
  }
}

void World::Step(double unscaledDelta) {
  CurrentScope current(*this);
  inFrame_ = true;
  profile_.BeginFrame();
  const int steps = clock_.BeginFrame(unscaledDelta);
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::AppServices);
  for (int s = 0; s < steps; ++s) {
    clock_.BeginPhysicsStep();
    profile_.Switch(ProfilePhase::GameCode);
    CallAll(physicsStepWalk_, &Component::OnPhysicsStep, "OnPhysicsStep");
    profile_.Switch(ProfilePhase::PhysicsSync);  // the physics world tells its parts apart
    RunHooks(FramePhase::PhysicsStep);
    clock_.EndPhysicsStep();
  }
  profile_.Switch(ProfilePhase::PhysicsWriteBack);
  RunHooks(FramePhase::PhysicsInterpolation);
  profile_.Switch(ProfilePhase::Ui);
  RunHooks(FramePhase::UiEvents);
  profile_.Switch(ProfilePhase::GameCode);
  StartNewComponents();
  CallAll(updateWalk_, &Component::OnUpdate, "OnUpdate");
  routines_.ResumeDue();
  profile_.Switch(ProfilePhase::Navigation);
  RunHooks(FramePhase::Navigation);
  profile_.Switch(ProfilePhase::GameCode);
  RunHooks(FramePhase::Tweens);
  profile_.Switch(ProfilePhase::Animation);
  RunHooks(FramePhase::Animation);
  profile_.Switch(ProfilePhase::GameCode);
  CallAll(afterUpdateWalk_, &Component::OnAfterUpdate, "OnAfterUpdate");
  profile_.Switch(ProfilePhase::Ui);
  RunHooks(FramePhase::UiLayout);
  profile_.Switch(ProfilePhase::Drawing);
  RunHooks(FramePhase::Draw);
  profile_.Switch(ProfilePhase::GameCode);
  routines_.ResumeEndOfFrame();
  // Destruction callbacks may ask for more destruction: repeat until nothing is left.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    auto objects = std::move(pendingObjectDestroys_);
    auto components = std::move(pendingComponentDestroys_);
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    for (auto& c : components)
      if (auto* p = c.get()) DestroyNow(*p);
    for (auto& o : objects)
      if (auto* p = o.get()) DestroyNow(*p);
  }
  profile_.Switch(ProfilePhase::Other);
  RunHooks(FramePhase::EndOfFrame);
  CompactComponents();
  profile_.EndFrame();
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    const std::string name = std::exchange(pendingScene_, std::string());
    UnloadScene();
    BuildScene(name);
  }
}

}  // namespace engine
