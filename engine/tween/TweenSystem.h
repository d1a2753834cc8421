#pragma once
// Ownership: the system owns every tween's state (a Tween is only a handle); a tween writes
// its target's transform each frame but never keeps the target alive.
//
// The tweens of a world: world.Service<engine::TweenSystem>(). Its FramePhase::Tweens
// hook advances every tween and sequence once per frame, in creation order.
//
// Timing: a tween advances in the frames that start after it was made, by scaled time,
// and arrives in the first frame at which its duration has passed (a 1 s tween made
// between frames at 60 frames per second arrives in the 60th frame, not earlier). The
// start value of a move or rotation is read when it first advances.
// A tween whose target (or linked object) is gone ends quietly: no callback, no error.
// An error escaping a callback is logged at error level; the tweens go on.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
struct TweenCore;
}

class TweenSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  Tween Move(Handle<SceneObject> target, const Vec3& position, float duration);
  Tween Rotate(Handle<SceneObject> target, const Vec3& eulerDegrees, float duration);
  Tween Number(float from, float to, float duration, std::function<void(float)> onUpdate);
  Sequence CreateSequence();

  // Kills every tween and sequence.
  void KillAll();
  // Tweens and sequences still running or waiting (tweens inside sequences not counted).
  int activeCount() const;

  // Advances everything by the clock's current scaled time (the Tweens stage calls it).
  void Update();

 private:
  std::shared_ptr<detail::TweenCore> core_;
  HookId hook_ = 0;
};

}  // namespace engine
