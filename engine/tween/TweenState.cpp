/*
 * Computes what a tween or sequence does in one frame. TweenSystem::Update calls Advance with the
 * scaled time and frame number, and a false result means the runner has ended. A sequence passes
 * the same call to its front item and moves on within the frame when that item ends. Callbacks may
 * kill the runner they belong to, so `killed` is tested again after they run.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"

namespace engine::detail {

namespace {
// Clock sums of frame times are not exact; this is far below any frame time.
constexpr double kTimeSlack = 1e-6;
}  // namespace

double TweenCore::Now() const { return world->clock().time(); }
std::uint64_t TweenCore::Frame() const { return world->clock().frameCount(); }

void TweenCore::Add(const std::shared_ptr<Runner>& runner) { runners.push_back(runner); }

bool TweenState::Advance(double now, std::uint64_t frame) {
  if (killed || finished) return false;
  if (frame <= createdFrame) return true;
  if ((kind != Kind::Number && !target) || LinkGone()) {
    finished = true;  // the target is gone: end quietly
    return false;
  }
  // The start value is read here and not at creation, so a queued move begins where the previous
  // one left the object. From now on the tween can no longer join a sequence.
  if (!started) {
    started = true;
    if (kind == Kind::Move) fromPosition = target->transform().position();
    if (kind == Kind::Rotate) fromRotation = target->transform().rotation();
  }
  const double elapsed = now - startTime;
  // Testing for a duration of 0 or less first also keeps the division below from dividing by zero.
  const bool done = duration <= 0 || elapsed + kTimeSlack >= duration;
  const float eased = done ? 1.0f : Evaluate(ease, static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0)));

  float reported = eased;
  switch (kind) {
    case Kind::Move:
      target->transform().SetPosition(done ? toPosition : fromPosition + (toPosition - fromPosition) * eased);
      break;
    case Kind::Rotate:
      target->transform().SetRotation(done ? toRotation : Slerp(fromRotation, toRotation, eased));
      break;
    case Kind::Number:
      // From 0 to 100 over 0.5 s with OutQuad, 0.25 s in: progress 0.5, eased 0.75, value 75. On
      // arrival `to` is used directly, free of rounding.
      reported = done ? to : from + (to - from) * eased;
      break;
  }
  if (onUpdate) World::Guarded("tween update", [&] { onUpdate(reported); });
  if (killed) return false;  // the callback killed it
  if (!done) return true;
  // Set before the callback, which therefore already sees the tween as inactive and complete.
  finished = true;
  completed = true;
  if (onComplete) World::Guarded("tween completion", onComplete);
  return false;
}

void SequenceState::Append(const std::shared_ptr<TweenState>& item) {
  if (item->started || item->owned) throw std::logic_error("a tween can join a sequence only before it starts, and only one");
  item->owned = true;
  if (queue.empty()) {
    // An idle sequence starts the tween now: it advances from the next frame.
    if (auto c = core.lock()) {
      item->startTime = c->Now();
      item->createdFrame = c->Frame();
    }
  }
  queue.push_back(item);
}

bool SequenceState::Advance(double now, std::uint64_t frame) {
  if (killed || finished) return false;
  if (frame <= createdFrame) return true;
  if (LinkGone()) {
    Kill();
    finished = true;
    return false;
  }
  while (!queue.empty()) {
    // The copy keeps the item alive if its callback kills the sequence and so clears the queue.
    const std::shared_ptr<TweenState> item = queue.front();
    const bool running = item->Advance(now, frame);
    if (killed) return false;  // a callback killed the sequence
    if (running) return true;
    // Popped only after its callbacks ran, so a tween appended from them joins a non-empty queue
    // and gets its start time below.
    queue.pop_front();
    if (!queue.empty()) {
      // The next one starts where this one ended, with the time left over.
      TweenState& next = *queue.front();
      // An item started at 1.0 with duration 0.5 and finished at 1.52 starts the next at 1.5,
      // already 0.02 s in. After an item that was killed or lost its target, the next starts at
      // the present time.
      next.startTime = item->completed ? std::min(now, item->startTime + std::max(0.0f, item->duration)) : now;
      next.createdFrame = 0;
    }
  }
  if (keepAlive) return true;
  finished = true;
  if (onComplete) World::Guarded("sequence completion", onComplete);
  return false;
}

void SequenceState::Kill() {
  killed = true;
  for (auto& item : queue) item->Kill();
  queue.clear();
}

}  // namespace engine::detail
