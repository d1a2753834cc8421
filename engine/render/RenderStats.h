#pragma once
// What drawing cost over a run, for the summary: per drawn frame the draw calls, the
// triangles, the shadow casters and the time spent drawing, kept as histograms so that a
// run of any length holds the same memory.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::render_detail {

// Values from 0.001 up, in buckets 1% wide; quantiles come out within 1%.
class LogHistogram {
 public:
  void Add(double value);
  double Quantile(double q) const;
  std::uint64_t count() const { return count_; }

 private:
  static constexpr int kBuckets = 2200;  // 0.001 .. about 3e6
  std::array<std::uint32_t, kBuckets> buckets_{};
  std::uint64_t count_ = 0;
};

struct RenderStats {
  LogHistogram drawCalls, triangles, shadowCasters;
  LogHistogram drawMs;  // from gathering the scene to the end of the swap
  LogHistogram workMs;  // the whole frame's work, from its first phase to the swap (no pacing)

  // {"meshesLoaded": .., "framesDrawn": .., "drawCallsP50": .., ...}
  // `antialiasing`: "multisample", "edge filter" or "none".
  std::string Json(int meshesLoaded, int multisamples, bool shadows, std::string_view antialiasing) const;
};

}  // namespace engine::render_detail
