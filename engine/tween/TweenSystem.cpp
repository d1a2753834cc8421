/*
 * Owns the list of running tweens and sequences and advances it once per frame from a world hook.
 * The makers register a new state with the core and return a handle to it. A tween later taken by
 * a sequence is marked as owned; Update then skips it and drops it from the list.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/tween/TweenState.h"

namespace engine {

TweenSystem::TweenSystem(World& world) : core_(std::make_shared<detail::TweenCore>()) {
  core_->world = &world;
  hook_ = world.AddHook(FramePhase::Tweens, "tweens", [this] { Update(); });
}

TweenSystem::~TweenSystem() {
  // The hook captures `this`, so it has to go before the system does.
  core_->world->RemoveHook(hook_);
  KillAll();
}

namespace {
std::shared_ptr<detail::TweenState> NewTween(const std::shared_ptr<detail::TweenCore>& core, float duration) {
  auto s = std::make_shared<detail::TweenState>();
  s->core = core;
  // A negative duration becomes 0, and such a tween arrives at its first advance, in a later frame
  // than this one.
  s->duration = std::max(0.0f, duration);
  s->startTime = core->Now();
  s->createdFrame = core->Frame();
  core->Add(s);
  return s;
}
}  // namespace

Tween TweenSystem::Move(Handle<SceneObject> target, const Vec3& position, float duration) {
  auto s = NewTween(core_, duration);
  s->kind = detail::TweenState::Kind::Move;
  s->target = std::move(target);
  s->toPosition = position;
  return Tween(s);
}

Tween TweenSystem::Rotate(Handle<SceneObject> target, const Vec3& eulerDegrees, float duration) {
  auto s = NewTween(core_, duration);
  s->kind = detail::TweenState::Kind::Rotate;
  s->target = std::move(target);
  s->toRotation = EulerToQuat(eulerDegrees);
  return Tween(s);
}

Tween TweenSystem::Number(float from, float to, float duration, std::function<void(float)> onUpdate) {
  auto s = NewTween(core_, duration);
  s->kind = detail::TweenState::Kind::Number;
  s->from = from;
  s->to = to;
  s->onUpdate = std::move(onUpdate);
  return Tween(s);
}

Sequence TweenSystem::CreateSequence() {
  auto s = std::make_shared<detail::SequenceState>();
  s->core = core_;
  s->createdFrame = core_->Frame();
  core_->Add(s);
  return Sequence(s);
}

void TweenSystem::KillAll() {
  // The list is moved out first, so the system is already empty while the runners are killed and
  // their queues released.
  auto runners = std::move(core_->runners);
  core_->runners.clear();
  for (auto& r : runners) r->Kill();
}

int TweenSystem::activeCount() const {
  return static_cast<int>(std::count_if(core_->runners.begin(), core_->runners.end(), [](const auto& r) {
    return !r->owned && !r->killed && !r->finished;
  }));
}

void TweenSystem::Update() {
  const double now = core_->Now();
  const std::uint64_t frame = core_->Frame();
  // Keep the core alive even if a callback tears the world's services down.
  const auto core = core_;
  const std::size_t count = core->runners.size();  // those made during the walk wait anyway
  // The size is checked again on each turn because a callback may call KillAll, which empties the
  // list mid-walk.
  for (std::size_t i = 0; i < count && i < core->runners.size(); ++i) {
    // This copy keeps the runner alive through its own callbacks, even if they clear or regrow the
    // list.
    const std::shared_ptr<detail::Runner> runner = core->runners[i];
    if (!runner->owned) runner->Advance(now, frame);
  }
  auto& r = core->runners;
  // Ended runners are erased after the walk, so indices stay steady during it. Handles still share
  // the state and can be asked about it later.
  r.erase(std::remove_if(r.begin(), r.end(), [](const auto& x) { return x->owned || x->killed || x->finished; }),
          r.end());
}

}  // namespace engine
