/*
 * Counts frame times in microsecond buckets and finds a quantile by adding the buckets up until
 * the wanted rank is passed.
 */
#include "app/record/FrameTimes.h"

#include <algorithm>
#include <cmath>

void FrameTimes::Add(double ms) {
  // The negated test turns NaN into 0 too.
  if (!(ms >= 0)) ms = 0;
  const double us = std::floor(ms * 1000.0);
  const int bucket = us >= kBuckets ? kBuckets : static_cast<int>(us);
  ++buckets_[static_cast<std::size_t>(bucket)];
  ++count_;
  longest_ = std::max(longest_, ms);
}

double FrameTimes::Quantile(double q) const {
  if (count_ == 0) return 0;
  const auto rank = static_cast<std::uint64_t>(static_cast<double>(count_) * std::clamp(q, 0.0, 1.0));
  // With 4 frames and q = 1 the rank 4 becomes 3, the last.
  const std::uint64_t wanted = std::min(rank, count_ - 1);
  std::uint64_t below = 0;
  for (int b = 0; b < kBuckets; ++b) {
    below += buckets_[static_cast<std::size_t>(b)];
    if (below > wanted) return (b + 0.5) / 1000.0;
  }
  return longest_;  // among the frames past the last bucket: the longest stands for them
}
