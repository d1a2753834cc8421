/*
 * Forwards calls on a sequence handle to the shared state behind it; the playing itself happens in
 * SequenceState::Advance. Intervals and callbacks become ordinary tween states in the same queue,
 * so order and leftover time work alike for all items.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/World.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() { return World::Current().Service<TweenSystem>().CreateSequence(); }

Sequence& Sequence::Append(Tween tween) {
  if (state_ && tween.state_) state_->Append(tween.state_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The weak core expires with the tween system; after that nothing would advance the item, so
  // none is queued.
  auto core = state_ ? state_->core.lock() : nullptr;
  if (!core) return *this;
  // A number tween without an update callback just lets time pass. It is never added to the core's
  // runners, because the sequence alone advances it.
  auto wait = std::make_shared<detail::TweenState>();
  wait->core = core;
  wait->duration = seconds;
  state_->Append(wait);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto core = state_ ? state_->core.lock() : nullptr;
  if (!core) return *this;
  // With its default duration of 0 this item ends on its first advance, so behind another item it
  // fires in the frame in which that one ends.
  auto call = std::make_shared<detail::TweenState>();
  call->core = core;
  call->onComplete = std::move(callback);
  state_->Append(call);
  return *this;
}

Sequence& Sequence::SetKeepAliveWhenEmpty(bool keepAlive) {
  if (state_) state_->keepAlive = keepAlive;
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> onComplete) {
  if (state_) state_->onComplete = std::move(onComplete);
  return *this;
}

Sequence& Sequence::SetLink(Handle<Object> owner) {
  if (state_) {
    state_->link = std::move(owner);
    // Kept apart from the handle, since an empty `link` alone could also mean that no link was
    // set.
    state_->hasLink = true;
  }
  return *this;
}

void Sequence::Kill() {
  if (state_) state_->Kill();
}

bool Sequence::IsActive() const { return state_ && state_->Running(); }
int Sequence::queuedCount() const { return state_ ? static_cast<int>(state_->queue.size()) : 0; }

}  // namespace engine
