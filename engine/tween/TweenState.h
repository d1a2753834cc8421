#pragma once
// Internal: what Tween, Sequence and TweenSystem share. Not for game code.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

namespace engine {
class World;
}

namespace engine::detail {

class Runner;

// Owned by the TweenSystem; handles reach it weakly so they may outlive the world.
struct TweenCore {
  World* world = nullptr;
  std::vector<std::shared_ptr<Runner>> runners;  // creation order
  double Now() const;
  std::uint64_t Frame() const;
  void Add(const std::shared_ptr<Runner>& runner);
};

class Runner {
 public:
  virtual ~Runner() = default;
  // Advances to scaled time `now` in frame `frame`; false once it has ended.
  virtual bool Advance(double now, std::uint64_t frame) = 0;
  virtual void Kill() { killed = true; }
  bool LinkGone() const { return hasLink && !link; }
  bool Running() const { return !killed && !finished && !core.expired(); }

  std::weak_ptr<TweenCore> core;
  std::uint64_t createdFrame = 0;  // advances only in later frames
  bool killed = false;
  bool finished = false;  // arrived, or ended quietly
  bool owned = false;     // played by a sequence, not by the system
  bool hasLink = false;
  Handle<Object> link;
};

class TweenState : public Runner {
 public:
  enum class Kind { Move, Rotate, Number };

  bool Advance(double now, std::uint64_t frame) override;

  Kind kind = Kind::Number;
  Handle<SceneObject> target;
  Vec3 fromPosition{0, 0, 0}, toPosition{0, 0, 0};
  Quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
  float from = 0, to = 0;
  float duration = 0;
  Ease ease = kDefaultEase;
  std::function<void(float)> onUpdate;
  std::function<void()> onComplete;
  double startTime = 0;
  bool started = false;
  bool completed = false;
};

class SequenceState : public Runner {
 public:
  bool Advance(double now, std::uint64_t frame) override;
  void Kill() override;
  void Append(const std::shared_ptr<TweenState>& item);

  std::deque<std::shared_ptr<TweenState>> queue;
  bool keepAlive = false;
  std::function<void()> onComplete;
};

}  // namespace engine::detail
