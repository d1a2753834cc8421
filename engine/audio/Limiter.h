#pragma once
// Keeps the summed mix under full scale. Many voices landing at once (a shelf emptying
// onto a cart) can add up past 1.0, which the device would clip into a crackle; instead
// the whole mix is turned down at once and comes back over kReleaseSeconds. Below the
// ceiling with no gain reduction pending, samples pass through unchanged.
#include <cstddef>

namespace engine {

class Limiter {
 public:
  static constexpr float kCeiling = 1.0f;
  static constexpr float kReleaseSeconds = 0.1f;

  explicit Limiter(int sampleRate);

  // Limits `frames` interleaved stereo frames in place.
  void Process(float* stereo, std::size_t frames);
  float gain() const { return gain_; }

 private:
  float release_;  // per frame: the share of the way back to unit gain
  float gain_ = 1;
};

}  // namespace engine
