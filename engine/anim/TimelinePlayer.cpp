/*
 * Advances a time on each update and writes the track's values at that time to a transform. Play,
 * SetTime and OnUpdate all end in ApplyNow, which ends playback once a target that was seen alive
 * is gone.
 */
#include "engine/anim/TimelinePlayer.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

void TimelinePlayer::Play() {
  playing_ = true;
  hadTarget_ = static_cast<bool>(target);
  time_ = 0;
  ApplyNow();
}

void TimelinePlayer::Stop() { playing_ = false; }

void TimelinePlayer::SetTime(float seconds) {
  hadTarget_ = hadTarget_ || static_cast<bool>(target);
  time_ = seconds < 0 ? 0 : seconds;
  ApplyNow();
}

void TimelinePlayer::OnCreate() {
  if (playOnAwake) Play();
}

void TimelinePlayer::OnUpdate() {
  if (!playing_) return;
  const float duration = track.duration();
  time_ += world().clock().deltaTime();
  if (time_ >= duration) {
    if (loop && duration > 0) {
      // Keeps the overshoot so the loop stays in step: with duration 2, a time of 2.5 becomes 0.5.
      time_ = std::fmod(time_, duration);
    } else {
      time_ = duration;
      playing_ = false;
    }
  }
  ApplyNow();
}

void TimelinePlayer::ApplyNow() {
  if (hadTarget_ && !target) {  // the target is gone: nothing left to move
    playing_ = false;
    return;
  }
  SceneObject* t = target ? target.get() : &sceneObject();
  track.Apply(time_, t->transform(), worldSpace);
}

}  // namespace engine
