#pragma once
// The clock's one time type: a whole number of ticks of 1/3,600,000 s. Frames at every
// common rate (24, 25, 30, 48, 50, 60, 75, 90, 100, 120, 144, 240 per second) and the
// physics step are whole numbers of ticks, so the clock's sums and comparisons are exact:
// six 60-per-second frames are five 0.02 s steps, and a wait of the frame time just read
// ends in the next frame of the same length. A tick is far coarser than a float's error
// on a frame time, so a frame time kept in a float comes back as the same ticks.
#include <cmath>
#include <compare>
#include <cstdint>

namespace engine {

// Readings of the clock in seconds.
using Seconds = double;

class GameTime {
 public:
  static constexpr std::int64_t kTicksPerSecond = 3'600'000;

  constexpr GameTime() = default;
  static constexpr GameTime FromTicks(std::int64_t ticks) { return GameTime(ticks); }
  // The nearest whole tick.
  static GameTime FromSeconds(Seconds seconds) {
    return GameTime(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
  }

  constexpr std::int64_t ticks() const { return ticks_; }
  constexpr Seconds seconds() const { return static_cast<Seconds>(ticks_) / static_cast<Seconds>(kTicksPerSecond); }

  // This long at another pace (a time scale), to the nearest tick.
  GameTime Scaled(float scale) const {
    return GameTime(std::llround(static_cast<double>(ticks_) * static_cast<double>(scale)));
  }

  constexpr GameTime operator+(GameTime o) const { return GameTime(ticks_ + o.ticks_); }
  constexpr GameTime operator-(GameTime o) const { return GameTime(ticks_ - o.ticks_); }
  constexpr GameTime& operator+=(GameTime o) {
    ticks_ += o.ticks_;
    return *this;
  }
  constexpr GameTime& operator-=(GameTime o) {
    ticks_ -= o.ticks_;
    return *this;
  }
  constexpr auto operator<=>(const GameTime&) const = default;

 private:
  constexpr explicit GameTime(std::int64_t ticks) : ticks_(ticks) {}
  std::int64_t ticks_ = 0;
};

}  // namespace engine
