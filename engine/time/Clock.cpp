#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

int Clock::BeginFrame(double unscaledDelta) {
  unscaledDelta = std::max(0.0, unscaledDelta);
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(unscaledDelta);
  unscaledTime_ += unscaledDelta;
  const double scaled = unscaledDelta * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  accumulator_ += scaled;
  int steps = 0;
  // A tiny tolerance so that 0.02 s frames give exactly one step each.
  while (accumulator_ + 1e-9 >= fixedDeltaTime_ && steps < kMaxPhysicsStepsPerFrame) {
    accumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame) accumulator_ = std::min<double>(accumulator_, fixedDeltaTime_);
  return steps;
}

void Clock::SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = std::max(0.0001f, seconds); }

void Clock::SetTimeScale(float scale) { timeScale_ = std::clamp(scale, kMinTimeScale, kMaxTimeScale); }

void Clock::BeginPhysicsStep() { inPhysicsStep_ = true; }

void Clock::EndPhysicsStep() {
  inPhysicsStep_ = false;
  fixedTime_ += fixedDeltaTime_;
}

void Clock::Reset() { *this = Clock(); }

}  // namespace engine
