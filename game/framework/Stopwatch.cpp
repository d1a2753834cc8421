#include "game/framework/Stopwatch.h"

namespace Velmora::Orvel::Scripts {

namespace {
// Ticks coarser than this make the coarse clock useless for a budget of milliseconds.
constexpr std::int64_t kCoarsestUsefulTickNs = 10'000'000;

std::int64_t CoarseLag() {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec res;
  if (clock_getres(CLOCK_MONOTONIC_COARSE, &res) != 0) return 0;
  const std::int64_t tick = std::int64_t{res.tv_sec} * 1'000'000'000 + res.tv_nsec;
  if (tick <= 0 || tick > kCoarsestUsefulTickNs) return 0;
  return 2 * tick;
#else
  return 0;
#endif
}
}  // namespace

const std::int64_t Stopwatch::kCoarseLagNs = CoarseLag();

}  // namespace Velmora::Orvel::Scripts
