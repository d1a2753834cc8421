#pragma once
// Plays a transform track on a target (its own object when unset), on the scaled clock,
// once per frame. Without loop it stops on the last key's values; it also stops when its
// target is destroyed.
#include "engine/anim/TransformTrack.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

class TimelinePlayer : public Component {
  ENGINE_COMPONENT(TimelinePlayer)
 public:
  TransformTrack track;
  Handle<SceneObject> target;
  bool playOnAwake = false;
  bool loop = false;
  bool worldSpace = false;  // keys are world placements instead of local ones

  // From the start; the first keys apply at once.
  void Play();
  // Stays where it is.
  void Stop();
  bool IsPlaying() const { return playing_; }
  float time() const { return time_; }
  // Jumps to a time and applies it, playing or not.
  void SetTime(float seconds);

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override { playing_ = false; }

 private:
  void ApplyNow();
  float time_ = 0;
  bool playing_ = false;
  bool hadTarget_ = false;
};

}  // namespace engine
