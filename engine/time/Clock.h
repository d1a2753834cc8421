#pragma once
// Ownership: each world owns its clock; routines and delayed calls belong to the
// component that started them and end with it (RoutineScheduler.h).
//
// The game clock. Scaled time drives the game; the physics step is fixed in scaled time,
// so a time scale of 0.001 nearly stops physics as well.
//
// The clock keeps every time as a GameTime (whole ticks, exact for every common frame
// rate); the readings in seconds are conversions of those.
#include <cstdint>

#include "engine/time/GameTime.h"

namespace engine {

class Clock {
 public:
  static constexpr float kMinTimeScale = 0.0f;
  static constexpr float kMaxTimeScale = 100.0f;
  static constexpr int kMaxPhysicsStepsPerFrame = 8;

  // Starts a frame that lasted `unscaledDelta` seconds of real (or fixed) time and
  // returns how many physics steps are due in it.
  int BeginFrame(Seconds unscaledDelta);

  Seconds time() const { return time_.seconds(); }  // scaled seconds since start
  Seconds deltaTime() const { return (inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_).seconds(); }
  Seconds frameDeltaTime() const { return deltaTime_.seconds(); }
  Seconds unscaledTime() const { return unscaledTime_.seconds(); }
  Seconds unscaledDeltaTime() const { return unscaledDeltaTime_.seconds(); }
  Seconds fixedTime() const { return fixedTime_.seconds(); }
  Seconds fixedDeltaTime() const { return fixedDeltaTime_.seconds(); }
  void SetFixedDeltaTime(Seconds seconds);
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  std::uint64_t frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  // The same readings, exact (routines and delayed calls wait on these).
  GameTime now() const { return time_; }
  GameTime unscaledNow() const { return unscaledTime_; }

  // Called by the frame loop around each physics step.
  void BeginPhysicsStep();
  void EndPhysicsStep();

  void Reset();

 private:
  GameTime time_;
  GameTime unscaledTime_;
  GameTime fixedTime_;
  GameTime accumulator_;
  GameTime deltaTime_;
  GameTime unscaledDeltaTime_;
  GameTime fixedDeltaTime_ = GameTime::FromSeconds(0.02);
  float timeScale_ = 1.0f;
  std::uint64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
