/*
 * Keeps started routines in entries_ and delayed calls in calls_, and carries both forward against
 * one Clock. Resume points gCurrent at an entry and runs its innermost coroutine; the wait reached
 * there calls RecordWait, which stores in that entry what ResumeDue or ResumeEndOfFrame later
 * tests. Stopping only sets a flag; coroutine frames are destroyed in Collect, at the end of a
 * pass, or in Clear. ResumeDue runs the due calls after the routines.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/platform/Guard.h"

namespace engine {

namespace detail {

// Owns the coroutine frame through `top`, a raw handle that must be destroyed explicitly. `leaf`
// is the coroutine to resume, which differs from `top` while a nested routine waits.
struct RoutineEntry {
  const Clock* clock = nullptr;
  RoutineId id = 0;
  const void* owner = nullptr;
  std::function<bool()> alive;
  std::string label;
  Routine::Handle top;
  co::coroutine_handle<> leaf;
  WaitKind kind = WaitKind::None;
  GameTime targetTime;
  std::uint64_t targetFrame = 0;
  std::uint64_t waitFrame = 0;  // frame at which the wait began
  std::function<bool()> until;
  bool running = false;
  bool stopped = false;
  bool done = false;
  bool inEndOfFrame = false;
};

namespace {
thread_local RoutineEntry* gCurrent = nullptr;
}

void RecordWait(co::coroutine_handle<> leaf, int kind, Seconds seconds, std::uint64_t frames,
                std::function<bool()> until) {
  RoutineEntry* e = gCurrent;
  if (!e) return;  // awaited outside a scheduler: the routine simply stays suspended
  // Resuming the leaf goes straight into the nested routine that waited, not through its callers.
  e->leaf = leaf;
  e->kind = static_cast<WaitKind>(kind);
  e->waitFrame = e->clock->frameCount();
  e->until = std::move(until);
  switch (e->kind) {
    case WaitKind::Seconds: e->targetTime = e->clock->now() + GameTime::FromSeconds(seconds); break;
    case WaitKind::RealSeconds: e->targetTime = e->clock->unscaledNow() + GameTime::FromSeconds(seconds); break;
    case WaitKind::NextFrame:
    // NextFrame passes 1, so a wait begun in frame 10 gets target 11.
    case WaitKind::Frames: e->targetFrame = e->clock->frameCount() + frames; break;
    case WaitKind::EndOfFrame:
      // Begun before the end stage of frame 10, the target is 10 and that stage resumes it; begun
      // inside the stage it is 11, so a loop on EndOfFrame turns once per frame.
      e->targetFrame = e->clock->frameCount() + (e->inEndOfFrame ? 1 : 0);
      break;
    default: break;
  }
}

}  // namespace detail

using detail::RoutineEntry;

namespace {
// Runs `f` through the engine's guard, under `label` (or `fallback`).
template <class F>
bool Guarded(const std::string& label, const char* fallback, F&& f) {
  return Guard(label.empty() ? std::string_view(fallback) : std::string_view(label), std::forward<F>(f));
}
}  // namespace

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Routine routine, const void* owner, std::function<bool()> alive,
                                  std::string label) {
  // nextId_ starts at 1, so 0 cannot be mistaken for a routine's id.
  if (!routine.valid()) return 0;
  auto entry = std::make_unique<RoutineEntry>();
  entry->clock = &clock_;
  entry->id = nextId_++;
  entry->owner = owner;
  entry->alive = std::move(alive);
  entry->label = std::move(label);
  entry->top = routine.Release();
  entry->leaf = entry->top;
  // The reference survives a reallocation of entries_ when the routine starts others, since the
  // entry itself is on the heap.
  RoutineEntry& ref = *entry;
  entries_.push_back(std::move(entry));
  Resume(ref);
  return ref.id;
}

// Runs the entry to its next wait or its end. Calls nest when a routine starts another from its
// body, so the previous gCurrent is put back; otherwise the outer routine's next wait would be
// recorded in the wrong entry.
void RoutineScheduler::Resume(RoutineEntry& e) {
  if (e.done || e.stopped) return;
  RoutineEntry* previous = detail::gCurrent;
  detail::gCurrent = &e;
  e.running = true;
  // Stays None if the routine suspends without RecordWait, and then neither frame stage resumes
  // it.
  e.kind = WaitKind::None;
  e.leaf.resume();
  e.running = false;
  detail::gCurrent = previous;
  if (e.top.done()) {
    e.done = true;
    // A nested routine's error gets here only if its caller lets it through, as await_resume
    // rethrows it there first.
    if (auto error = e.top.promise().error) Guarded(e.label, "routine", [&] { std::rethrow_exception(error); });
  }
}

// Only marks the entry, so a routine may stop itself: it runs on to its next wait and Collect
// frees it later.
void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) e->stopped = true;
}

void RoutineScheduler::StopOwner(const void* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->done && !e->stopped; });
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const auto& e) { return !e->done && !e->stopped; }));
}

void RoutineScheduler::ResumeDue() {
  // Routines started during the pass land past `count`; they have already run to their first wait
  // and are next looked at in a later pass.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.done || e.stopped || e.running) continue;
    if (e.alive && !e.alive()) {
      e.stopped = true;
      continue;
    }
    bool due = false;
    const auto frame = clock_.frameCount();
    switch (e.kind) {
      case WaitKind::NextFrame:
      case WaitKind::Frames: due = frame >= e.targetFrame; break;
      // The frame test keeps WaitSeconds{0} from ending in the frame it began: begun in frame 10,
      // it is due from frame 11.
      case WaitKind::Seconds: due = frame > e.waitFrame && clock_.now() >= e.targetTime; break;
      case WaitKind::RealSeconds: due = frame > e.waitFrame && clock_.unscaledNow() >= e.targetTime; break;
      case WaitKind::Until:
        // An empty condition counts as met; a false return from Guarded ends the routine.
        if (!Guarded(e.label, "routine", [&] { due = frame > e.waitFrame && (!e.until || e.until()); }))
          e.stopped = true;
        break;
      default: break;
    }
    if (due) Resume(e);
  }
  RunDueCalls();
  Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.done || e.stopped || e.running || e.kind != WaitKind::EndOfFrame) continue;
    if (e.alive && !e.alive()) {
      e.stopped = true;
      continue;
    }
    if (clock_.frameCount() < e.targetFrame) continue;
    e.inEndOfFrame = true;
    Resume(e);
    e.inEndOfFrame = false;
  }
  Collect();
}

// Moving an entry out leaves a null slot, which the erase drops while the rest keep their start
// order. Running entries stay, as their coroutine is still executing.
void RoutineScheduler::Collect() {
  auto dead = [](const std::unique_ptr<RoutineEntry>& e) { return (e->done || e->stopped) && !e->running; };
  std::vector<std::unique_ptr<RoutineEntry>> finished;
  for (auto& e : entries_)
    if (dead(e)) finished.push_back(std::move(e));
  entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
  // Destroying a frame may run destructors that start or stop routines: do it last.
  for (auto& e : finished)
    if (e->top) e->top.destroy();
}

void RoutineScheduler::CallLater(Seconds seconds, const void* owner, std::function<bool()> alive,
                                 std::function<void()> fn, std::string label) {
  calls_.push_back(Call{clock_.now() + GameTime::FromSeconds(seconds), nextCallOrder_++, clock_.frameCount(), owner, std::move(alive),
                        std::move(fn), std::move(label), false});
}

// An empty label matches every call of this owner.
void RoutineScheduler::CancelCalls(const void* owner, const std::string& label) {
  for (auto& c : calls_)
    if (c.owner == owner && (label.empty() || c.label == label)) c.cancelled = true;
}

bool RoutineScheduler::HasPendingCall(const void* owner, const std::string& label) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner == owner && (label.empty() || c.label == label);
  });
}

void RoutineScheduler::RunDueCalls() {
  const GameTime now = clock_.now();
  std::vector<Call> due;
  for (auto& c : calls_)
    // A call never runs in the frame that asked for it.
    if (!c.cancelled && c.due <= now && c.frame < clock_.frameCount()) {
      // Moved out before any call runs, so a callback may add calls without disturbing the loop;
      // the flag then marks the emptied slot for erasure.
      due.push_back(std::move(c));
      c.cancelled = true;
    }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
               calls_.end());
  // Calls due at 1.5 (order 4), 1.5 (order 2) and 1.2 (order 7) run as 7, 2, 4.
  std::sort(due.begin(), due.end(),
            [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& c : due) {
    // Tested just before each call, as an earlier one in the batch may have ended the owner.
    if (c.alive && !c.alive()) continue;
    Guarded(c.label, "delayed call", c.fn);
  }
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) e->stopped = true;
  std::vector<std::unique_ptr<RoutineEntry>> all;
  all.swap(entries_);
  for (auto& e : all)
    if (e->top && !e->running) e->top.destroy();
  calls_.clear();
}

}  // namespace engine
