#pragma once
// The game clock. Scaled time drives the game; the physics step is fixed in scaled time,
// so a time scale of 0.001 nearly stops physics as well.
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr float kMinTimeScale = 0.0f;
  static constexpr float kMaxTimeScale = 100.0f;
  static constexpr int kMaxPhysicsStepsPerFrame = 8;

  // Starts a frame that lasted `unscaledDelta` seconds of real (or fixed) time and
  // returns how many physics steps are due in it.
  int BeginFrame(double unscaledDelta);

  double time() const { return time_; }                // scaled seconds since start
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float frameDeltaTime() const { return deltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedTime() const { return fixedTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds);
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  std::uint64_t frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  // Called by the frame loop around each physics step.
  void BeginPhysicsStep();
  void EndPhysicsStep();

  void Reset();

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.0f;
  std::uint64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
