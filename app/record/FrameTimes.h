#pragma once
// The frame times of a run, for their median and 99th percentile: counted in buckets of a
// microsecond, so that a run of any length (a soak of hundreds of games) holds the same
// memory. Quantiles come out as the middle of their bucket: within half a microsecond.
#include <cstdint>
#include <vector>

class FrameTimes {
 public:
  void Add(double ms);
  std::uint64_t count() const { return count_; }
  // The value at 0-based rank floor(count * q) in sorted order, as a sort of every time
  // would pick it; 0 when nothing was added.
  double Quantile(double q) const;

 private:
  static constexpr int kBuckets = 100'000;  // up to 100 ms; longer frames share the last
  std::vector<std::uint32_t> buckets_ = std::vector<std::uint32_t>(kBuckets + 1, 0);
  std::uint64_t count_ = 0;
  double longest_ = 0;
};
