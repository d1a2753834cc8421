/*
 * Advances real and scaled time each frame and saves scaled time in an accumulator that pays for
 * whole physics steps, carrying the rest over.
 */
#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

int Clock::BeginFrame(Seconds unscaledDelta) {
  ++frameCount_;
  unscaledDeltaTime_ = GameTime::FromSeconds(std::max(0.0, unscaledDelta));
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_.Scaled(timeScale_);
  time_ += deltaTime_;
  accumulator_ += deltaTime_;
  int steps = 0;
  while (accumulator_ >= fixedDeltaTime_ && steps < kMaxPhysicsStepsPerFrame) {
    accumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  // A 0.5 s frame with 0.02 s steps runs 8, and the 0.34 s left is cut to 0.02, so a slow frame
  // leaves no growing backlog.
  if (steps == kMaxPhysicsStepsPerFrame) accumulator_ = std::min(accumulator_, fixedDeltaTime_);
  return steps;
}

void Clock::SetFixedDeltaTime(Seconds seconds) {
  // The floor keeps the step above zero, without which BeginFrame would always run the maximum.
  fixedDeltaTime_ = std::max(GameTime::FromSeconds(seconds), GameTime::FromSeconds(0.0001));
}

void Clock::SetTimeScale(float scale) { timeScale_ = std::clamp(scale, kMinTimeScale, kMaxTimeScale); }

void Clock::BeginPhysicsStep() { inPhysicsStep_ = true; }

void Clock::EndPhysicsStep() {
  inPhysicsStep_ = false;
  fixedTime_ += fixedDeltaTime_;
}

void Clock::Reset() { *this = Clock(); }

}  // namespace engine
