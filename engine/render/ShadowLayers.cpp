#include "engine/render/ShadowLayers.h"

#include <algorithm>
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
  ages_.clear();
  drawn_ = false;
  framesSinceGone_ = -1;
}

bool ShadowLayers::Update(const std::vector<std::uint64_t>& keys, const std::vector<std::uint64_t>& present,
                          bool lightMoved) {
  // How many frames in a row each caster has stood where it is.
  nextAges_.clear();
  for (auto k : present) {
    auto it = ages_.find(k);
    nextAges_[k] = it == ages_.end() ? 1 : std::min(it->second + 1, kFramesAtRest);
  }
  std::swap(ages_, nextAges_);
  auto atRest = [this](std::uint64_t k) {
    auto it = ages_.find(k);
    return it != ages_.end() && it->second >= kFramesAtRest;
  };
  bool redraw = !drawn_ || lightMoved;
  // A caster of the layer moved or went (goods taken off a shelf): its shadow stays behind
  // until the layer is drawn again, for a few frames at most.
  int gone = 0;
  for (auto k : still_) gone += !ages_.count(k);
  framesSinceGone_ = gone == 0 && framesSinceGone_ < 0 ? -1 : framesSinceGone_ + 1;
  redraw = redraw || gone >= kGoneToRedraw || framesSinceGone_ >= kFramesAShadowLingers;
  if (!redraw) {
    int settled = 0;
    for (auto k : keys) settled += !still_.count(k) && atRest(k);
    redraw = settled >= kSettledToRedraw;
  }
  if (redraw) {
    still_.clear();
    for (auto k : keys)
      if (atRest(k)) still_.insert(k);
    drawn_ = true;
    framesSinceGone_ = -1;
  }
  return redraw;
}

}  // namespace engine::render_detail
