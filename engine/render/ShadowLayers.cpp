#include "engine/render/ShadowLayers.h"

#include <cstring>

namespace engine::render_detail {

std::uint64_t CasterKey(int mesh, int lod, const float* matrix) {
  // FNV-1a over the bytes: equal matrices give equal keys, a moved one almost surely not.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  const std::int32_t ids[2] = {mesh, lod};
  mix(ids, sizeof ids);
  mix(matrix, 16 * sizeof(float));
  return h;
}

void ShadowLayers::Reset() {
  still_.clear();
  previous_.clear();
  drawn_ = false;
}

bool ShadowLayers::Update(const std::vector<std::uint64_t>& keys, const std::vector<std::uint64_t>& present,
                          bool lightMoved) {
  current_.clear();
  current_.insert(keys.begin(), keys.end());
  present_.clear();
  present_.insert(present.begin(), present.end());
  bool redraw = !drawn_ || lightMoved;
  for (auto k : still_)
    if (!present_.count(k)) {
      redraw = true;  // its shadow would stay behind where it was
      break;
    }
  if (!redraw) {
    int settled = 0;
    for (auto k : current_) settled += !still_.count(k) && previous_.count(k);
    redraw = settled >= kSettledToRedraw;
  }
  if (redraw) {
    still_.clear();
    for (auto k : current_)
      if (previous_.count(k)) still_.insert(k);
    drawn_ = true;
  }
  std::swap(previous_, current_);
  return redraw;
}

}  // namespace engine::render_detail
