#include "engine/render/FontBuckets.h"

#include <array>

namespace engine::render_detail {

namespace {
constexpr const char* kNumerals = "0123456789+-.,:/%";
constexpr std::array<int, 30> kBuckets{8,  10, 11, 12, 13, 14, 15, 16,  18,  20,  22,  24,  26,  28,  32,
                                       36, 40, 44, 48, 54, 60, 68, 76, 86, 96, 108, 128, 160, 200, 256};
}  // namespace

int FontBuckets::BucketFor(float pixels) {
  for (int b : kBuckets)
    if (static_cast<float>(b) >= pixels - 0.25f) return b;
  return kBuckets.back();  // larger still: drawn scaled up from the largest
}

bool FontBuckets::Add(int bucket, std::string_view text) {
  auto it = sets_.find(bucket);
  if (it == sets_.end()) {
    it = sets_.emplace(bucket, GlyphSet::Bare()).first;
    // Counters and scores change digit by digit: all digits come along with the first.
    it->second.AddText(kNumerals);
    it->second.AddText(text);
    return true;
  }
  return it->second.AddText(text);
}

}  // namespace engine::render_detail
