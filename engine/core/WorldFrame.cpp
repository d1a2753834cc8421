// One frame (Step) and its phase hooks, in the order World.h writes down.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/WorldGuardCall.h"

namespace engine {

using detail::GuardCall;

HookId World::AddHook(FramePhase phase, std::string name, std::function<void()> hook) {
  const HookId id = nextHook_++;
  hooks_[static_cast<std::size_t>(phase)].push_back(
      Hook{id, std::move(name), std::make_unique<const std::function<void()>>(std::move(hook))});
  return id;
}

void World::RemoveHook(HookId id) {
  // Ids start at 1, and 0 marks a removed hook that is still in its list.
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
  // The flag spares the scan of every phase when nothing was removed since the last compaction.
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
      // Looked up again by index: the hook may have added others to this phase, and the growing
      // list may have moved its entries.
      const std::string& name = hooks[i].name;
      LogEscapedError(name.empty() ? GuardLabel("frame hook") : GuardLabel(std::string_view(name)));
    }
  }
  // Hook walks can nest, for instance when a hook steps the world, so only the outermost one may
  // erase entries.
  if (--hookWalks_ == 0) CompactHooks();
}

// The walk holds plain pointers and may grow during a callback, so it is indexed up to a count
// taken beforehand, and componentWalks_ holds off the compaction that would free components. A
// component destroyed or switched off by an earlier callback stays in the list and is skipped by
// the checks. One created during OnUpdate is not started yet: it misses this frame's OnAfterUpdate
// and the next frame's physics steps, which run before StartNewComponents.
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
    // Set before the callback, so an OnFirstFrame that throws is not tried again and a nested walk
    // does not repeat it. Components without OnFirstFrame are marked too, because CallAll skips
    // whatever has not started.
    c->started_ = true;
    if (c->frameCallbacks_ & kCallsFirstFrame) GuardCall(*this, *c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
  }
  --componentWalks_;
}

void World::CompactComponents() {
  if (componentWalks_ > 0) return;  // a frame stepped from inside a walk: the outer one compacts
  // Done on every compaction, since components leave this list by starting as well as by being
  // destroyed. It also has to come before components_ lets go of the destroyed ones.
  std::erase_if(unstarted_, [](const Component* c) { return c->IsDestroyed() || c->started_; });
  if (std::exchange(componentsDestroyed_, false)) {
    // The plain-pointer walks first: components_ owns what they point to.
    const auto gone = [](const Component* c) { return c->IsDestroyed(); };
    std::erase_if(physicsStepWalk_, gone);
    std::erase_if(updateWalk_, gone);
    std::erase_if(afterUpdateWalk_, gone);
    std::erase_if(components_, [](const auto& c) { return c->IsDestroyed(); });
  }
  // Register numbers a template's components at once, but they join the walks later, at the end.
  // With orders 0 and 5 walked and 2 joining, the list reads 0, 5, 2 until this sort makes it 0,
  // 2, 5.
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
  // The number of fixed steps is settled before any hook runs; with none due, the loop below is
  // skipped and the rest of the frame still runs.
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
    // The lists are taken out first, so that a Destroy from a callback fills the fresh members and
    // not the vectors being looped over. Those requests are met by the next round, still in this
    // frame.
    auto objects = std::move(pendingObjectDestroys_);
    auto components = std::move(pendingComponentDestroys_);
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    // Requests are handles: one whose target has gone in the meantime gives null, and DestroyNow
    // returns early for a target already being destroyed, so duplicates do no harm.
    for (auto& c : components)
      if (auto* p = c.get()) DestroyNow(*p);
    for (auto& o : objects)
      if (auto* p = o.get()) DestroyNow(*p);
  }
  profile_.Switch(ProfilePhase::Other);
  // The destruction loop is over by now, so a Destroy asked for by one of these hooks waits for
  // the next frame's loop.
  RunHooks(FramePhase::EndOfFrame);
  CompactComponents();
  profile_.EndFrame();
  inFrame_ = false;
  if (!pendingScene_.empty()) {
    // The request is cleared before the load begins, so that it is not carried out again after the
    // next frame. The scope opened at the top still makes this world the current one while the
    // scene is built.
    const std::string name = std::exchange(pendingScene_, std::string());
    UnloadScene();
    BuildScene(name);
  }
}

}  // namespace engine
