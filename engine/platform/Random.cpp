/*
 * Turns raw 32-bit draws into ranges, for separate streams and for one shared generator built on
 * first use from the stored seed. Both run the same arithmetic, so equal seeds give equal draws.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {
std::uint32_t InitialSeed() {
  std::random_device device;
  return device();
}
}  // namespace

std::uint32_t Random::seed_ = InitialSeed();

namespace {
RandomStream& Generator() {
  static RandomStream generator(Random::seed());
  return generator;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
  seed_ = seed;
  Generator().Seed(seed);
}

std::uint32_t Random::Bits() { return Generator().Bits(); }
int Random::Range(int min, int max) { return Generator().Range(min, max); }
float Random::Value() { return Generator().Value(); }
float Random::Range(float min, float max) { return Generator().Range(min, max); }

int RandomStream::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  // Range(1, 7) has span 6: 2^32 % 6 is 4, so draws from 4294967292 up are redrawn.
  std::uint64_t r;
  do {
    r = Bits();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

// 24 bits fit a float exactly; the largest, 16777215, gives 1.
float RandomStream::Value() { return static_cast<float>(Bits() >> 8) * (1.0f / 16777215.0f); }

float RandomStream::Range(float min, float max) {
  const float v = min + (max - min) * Value();
  // Rounding can carry v past an end; clamp needs its bounds in order.
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

}  // namespace engine
