#pragma once
// Tweens: timed moves, rotations and number animations, advanced once per frame on
// scaled time by the world's TweenSystem (see TweenSystem.h for the timing rules).
//
//   engine::Tween::Move(camera, target, 1.5f).OnComplete([this] { Arrived(); });
//   engine::Tween::Number(0, 100, 0.5f, [this](float v) { Show(v); }).SetEase(engine::Ease::Linear);
//
// Move and Rotate run in their target's world, Number in World::Current(); TweenSystem
// has the same makers for an explicit world. A Tween is a small handle: copies refer to the same tween, and it may
// outlive the tween (and the world) safely. Setters return the handle for chaining and
// do nothing on an empty handle.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenState;
}

class Tween {
 public:
  Tween() = default;

  // The world position of `target` to `position`.
  static Tween Move(Handle<SceneObject> target, const Vec3& position, float duration);
  // The world rotation of `target` to the rotation of these Euler angles (degrees),
  // turning the shortest way.
  static Tween Rotate(Handle<SceneObject> target, const Vec3& eulerDegrees, float duration);
  // A number from `from` to `to`; `onUpdate` gets the value every frame it advances.
  static Tween Number(float from, float to, float duration, std::function<void(float)> onUpdate);

  Tween& SetEase(Ease ease);
  // Called once the tween has arrived (not when it is killed or its target is gone).
  Tween& OnComplete(std::function<void()> onComplete);
  // Moves and rotations: called every frame the tween advances, with the eased progress.
  // Number tweens: replaces the value callback.
  Tween& OnUpdate(std::function<void(float)> onUpdate);
  // Ends the tween quietly once this object is gone, as a dead target does.
  Tween& SetLink(Handle<Object> owner);

  // Stops the tween where it is; no callback runs.
  void Kill();
  bool IsActive() const;    // neither finished, killed nor ended by a lost target
  bool IsComplete() const;  // arrived, with its completion callback run
  float duration() const;
  explicit operator bool() const { return state_ != nullptr; }

 private:
  friend class TweenSystem;
  friend class Sequence;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::TweenState> state_;
};

}  // namespace engine
