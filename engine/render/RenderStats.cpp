/*
 * Turns measurements into counts in logarithmic buckets and reads quantiles back from them. Add
 * picks a bucket from the value's logarithm, Quantile walks the counts up to a rank, and Json
 * prints medians and 99th percentiles.
 */
#include "engine/render/RenderStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::render_detail {

namespace {
constexpr double kSmallest = 0.001;
const double kStep = std::log(1.01);
}  // namespace

void LogHistogram::Add(double value) {
  // Zero and below share the first bucket with the smallest values.
  int i = value <= kSmallest ? 0 : static_cast<int>(std::log(value / kSmallest) / kStep) + 1;
  // Values beyond the top of the range are counted in the last bucket.
  ++buckets_[std::clamp(i, 0, kBuckets - 1)];
  ++count_;
}

double LogHistogram::Quantile(double q) const {
  if (count_ == 0) return 0;
  auto rank = static_cast<std::uint64_t>(std::floor(static_cast<double>(count_) * std::clamp(q, 0.0, 1.0)));
  // With q at 1 the rank equals the count, one past the last zero-based rank.
  rank = std::min(rank, count_ - 1);
  std::uint64_t seen = 0;
  for (int i = 0; i < kBuckets; ++i) {
    seen += buckets_[i];
    // Bucket i spans steps i - 1 to i, so this is its geometric middle: 1.0 goes into bucket 695
    // and reads back as about 1.003.
    if (seen > rank) return i == 0 ? 0.0 : kSmallest * std::exp((i - 0.5) * kStep);
  }
  return 0;
}

std::string RenderStats::Json(int meshesLoaded, int multisamples, bool shadows, std::string_view antialiasing) const {
  return fmt::format(
      "{{\"meshes\": {}, \"framesDrawn\": {}, \"shadows\": {}, \"multisamples\": {}, \"antialiasing\": \"{}\", "
      "\"drawCallsP50\": {:.0f}, "
      "\"trianglesP50\": {:.0f}, \"shadowCastersP50\": {:.0f}, \"drawMs\": {{\"p50\": {:.3f}, \"p99\": {:.3f}}}, "
      "\"frameWorkMs\": {{\"p50\": {:.3f}, \"p99\": {:.3f}}}}}",
      meshesLoaded, drawMs.count(), shadows ? "true" : "false", multisamples, antialiasing, drawCalls.Quantile(0.5),
      triangles.Quantile(0.5), shadowCasters.Quantile(0.5), drawMs.Quantile(0.5), drawMs.Quantile(0.99),
      workMs.Quantile(0.5), workMs.Quantile(0.99));
}

}  // namespace engine::render_detail
