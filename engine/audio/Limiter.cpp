#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void Limiter::Process(float* stereo, std::size_t frames) {
  for (std::size_t i = 0; i < frames; ++i) {
    float* frame = stereo + 2 * i;
    const float peak = std::max(std::abs(frame[0]), std::abs(frame[1]));
    if (gain_ == 1.0f && peak <= kCeiling) continue;
    // Instant attack: the frame that would pass the ceiling is already down to it.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    frame[0] *= gain_;
    frame[1] *= gain_;
    gain_ += (1.0f - gain_) * release_;
    if (gain_ > 0.9999f) gain_ = 1.0f;
  }
}

}  // namespace engine
