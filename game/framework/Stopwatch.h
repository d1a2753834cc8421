#pragma once
// A stopwatch with whole-millisecond readings, made to be asked "over the limit yet?"
// before every event of a dispatch call.
//
// The precise clock costs more than delivering an event, so it is read when the watch is
// restarted and then only when the answer could be yes. In between, a coarse clock that
// the kernel advances once a tick answers "certainly not yet" for the price of a memory
// read; near the limit, and every kPreciseEvery questions anyway, the precise clock
// decides. The answers are those of reading the precise clock every time.
#include <time.h>

#include <cstdint>

namespace Velmora::Orvel::Scripts {

class Stopwatch {
 public:
  Stopwatch() { Restart(); }

  void Restart() {
    _startNs = PreciseNs();
    _asked = 0;
  }

  // Whole milliseconds since Restart.
  std::int64_t ElapsedMilliseconds() const { return (PreciseNs() - _startNs) / 1'000'000; }

  // ElapsedMilliseconds() > limit.
  bool ElapsedMillisecondsOver(int limit) {
    if (++_asked % kPreciseEvery != 0 && CertainlyUnder(limit)) return false;
    return ElapsedMilliseconds() > limit;
  }

 private:
  static constexpr unsigned kPreciseEvery = 64;

  // How far the coarse clock may trail the precise one (two of its ticks, for a late
  // tick), or 0 where there is no coarse clock to trust.
  static const std::int64_t kCoarseLagNs;

  static std::int64_t PreciseNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
  }

  // True when the precise reading cannot exceed `limit` whole milliseconds yet: the
  // coarse clock never runs ahead of the precise one and trails it by less than the lag.
  bool CertainlyUnder(int limit) const {
#ifdef CLOCK_MONOTONIC_COARSE
    if (kCoarseLagNs <= 0) return false;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    const std::int64_t latestNow = std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec + kCoarseLagNs;
    return latestNow - _startNs < (std::int64_t{limit} + 1) * 1'000'000;
#else
    (void)limit;
    return false;
#endif
  }

  std::int64_t _startNs = 0;  // precise clock at Restart
  unsigned _asked = 0;
};

}  // namespace Velmora::Orvel::Scripts
