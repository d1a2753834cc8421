/*
 * Lays a grid over the common footprint of a set of boxes and answers a point with the list of its
 * cell. Build has to set the cell size and counts before it calls Cell, and Near repeats the same
 * calculation, so a point and the boxes over it meet in one cell.
 */
#include "app/record/FloorBuckets.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxCells = 256;  // along each side, however large the footprint
}

// The clamp brings the far edge into the last cell: with lo 0, cell_ 2 and count 5, v = 10 gives 5
// and becomes 4.
int FloorBuckets::Cell(float v, float lo, int count) const {
  // Monotonic in v, so a footprint's cells cover every point of it.
  return std::clamp(static_cast<int>(std::floor((v - lo) / cell_)), 0, count - 1);
}

void FloorBuckets::Build(const std::vector<engine::Vec3>& mins, const std::vector<engine::Vec3>& maxs, float cell) {
  *this = FloorBuckets{};
  // A box with an unknown corner holds nothing: every comparison with it fails.
  auto holdsNothing = [&](std::size_t i) {
    return std::isnan(mins[i].x) || std::isnan(mins[i].z) || std::isnan(maxs[i].x) || std::isnan(maxs[i].z);
  };
  engine::Vec2 lo(INFINITY), hi(-INFINITY);
  for (std::size_t i = 0; i < mins.size(); ++i) {
    if (holdsNothing(i)) continue;
    lo = glm::min(lo, engine::Vec2(mins[i].x, mins[i].z));
    hi = glm::max(hi, engine::Vec2(maxs[i].x, maxs[i].z));
  }
  if (!(std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y))) {
    // Nothing, or a footprint without bounds: one cell holds every box.
    min_ = engine::Vec2(-INFINITY), max_ = engine::Vec2(INFINITY);
    width_ = depth_ = 1;
    cells_.resize(1);
    for (int i = 0; i < static_cast<int>(mins.size()); ++i)
      if (!holdsNothing(static_cast<std::size_t>(i))) cells_[0].push_back(i);
    return;
  }
  min_ = lo, max_ = hi;
  // Cells grow to respect the limit: a longest side of 1024 with cell 1 gets cells of 4, 256 of
  // them.
  cell_ = std::max({cell, (hi.x - lo.x) / kMaxCells, (hi.y - lo.y) / kMaxCells});
  width_ = std::clamp(static_cast<int>(std::ceil((hi.x - lo.x) / cell_)), 1, kMaxCells);
  depth_ = std::clamp(static_cast<int>(std::ceil((hi.y - lo.y) / cell_)), 1, kMaxCells);
  cells_.resize(static_cast<std::size_t>(width_ * depth_));
  for (int i = 0; i < static_cast<int>(mins.size()); ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (holdsNothing(u)) continue;
    for (int iz = Cell(mins[u].z, lo.y, depth_); iz <= Cell(maxs[u].z, lo.y, depth_); ++iz)
      for (int ix = Cell(mins[u].x, lo.x, width_); ix <= Cell(maxs[u].x, lo.x, width_); ++ix)
        cells_[static_cast<std::size_t>(iz * width_ + ix)].push_back(i);
  }
}

std::span<const int> FloorBuckets::Near(float x, float z) const {
  // Written so that a NaN coordinate fails and gets nothing; before Build the bounds (0 to -1)
  // refuse every point.
  if (!(x >= min_.x && x <= max_.x && z >= min_.y && z <= max_.y)) return {};
  // Without bounds min_ is minus infinity and Cell could not compute an index, so the single cell
  // is answered directly.
  if (width_ == 1 && depth_ == 1) return cells_[0];
  return cells_[static_cast<std::size_t>(Cell(z, min_.y, depth_) * width_ + Cell(x, min_.x, width_))];
}
