#pragma once
// A queue of tweens played one after another: the next starts when the one before it
// ends, with the time left over from that frame. A tween appended to a sequence no longer
// plays on its own. When the queue runs empty the sequence completes and ends, unless it
// is kept alive: then it waits, and a tween appended later starts at once (that is, it
// advances from the next frame).
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceState;
}

class Sequence {
 public:
  Sequence() = default;
  // A new empty sequence in World::Current().
  static Sequence Create();

  // Throws std::logic_error for a tween that has already started or sits in a sequence.
  Sequence& Append(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& SetKeepAliveWhenEmpty(bool keepAlive);
  // Called when the queue has run empty in a sequence that is not kept alive.
  Sequence& OnComplete(std::function<void()> onComplete);
  Sequence& SetLink(Handle<Object> owner);

  // Ends the sequence and drops its queue; no callback runs.
  void Kill();
  bool IsActive() const;
  // Tweens queued, the playing one included.
  int queuedCount() const;
  explicit operator bool() const { return state_ != nullptr; }

 private:
  friend class TweenSystem;
  explicit Sequence(std::shared_ptr<detail::SequenceState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::SequenceState> state_;
};

}  // namespace engine
