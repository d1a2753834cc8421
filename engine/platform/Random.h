#pragma once
// The engine's shared random generator. Main thread only. Unseeded it starts from a
// random seed; Seed() makes the sequence repeatable (same seed, same sequence on every
// machine: the ranges are our own arithmetic, not the standard library's distributions).
#include <cstdint>
#include <random>

namespace engine {

// A generator of one's own, with the same arithmetic: for a player stand-in (a bot) whose
// draws must not shift the game's own sequence, so that its input replays to the same game.
class RandomStream {
 public:
  explicit RandomStream(std::uint32_t seed) : generator_(seed) {}
  void Seed(std::uint32_t seed) { generator_.seed(seed); }
  int Range(int min, int max);
  float Range(float min, float max);
  float Value();
  std::uint32_t Bits() { return static_cast<std::uint32_t>(generator_()); }

 private:
  std::mt19937 generator_;
};

class Random {
 public:
  static void Seed(std::uint32_t seed);
  static std::uint32_t seed() { return seed_; }

  // An integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // A float in [min, max] (both ends included); reversed bounds work the same way.
  static float Range(float min, float max);
  // A float in [0, 1], both ends included.
  static float Value();
  // 32 raw random bits.
  static std::uint32_t Bits();

 private:
  static std::uint32_t seed_;
};

}  // namespace engine
