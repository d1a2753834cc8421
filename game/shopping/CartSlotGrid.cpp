/*
 * Hands out cell keys by first fit: Allocate scans upward from a lower bound and notes the cells
 * it reserves in the caller's list, and Release takes such a list to free them again.
 */
#include "game/shopping/CartSlotGrid.h"

#include <algorithm>

CartSlotGrid::CartSlotGrid(std::int32_t length, std::int32_t wide, std::int32_t high)
    : length_(length), wide_(wide), high_(high) {
  if (length * wide * high > 0) free_.assign(static_cast<std::size_t>(length * wide * high), 1);
}

bool CartSlotGrid::IsFree(std::int32_t key) const { return key >= 0 && key < cellCount() && free_[key]; }

void CartSlotGrid::SetFree(std::int32_t key, bool free) {
  if (key < 0 || key >= cellCount()) return;
  free_[key] = free ? 1 : 0;
  // Without this the scan in Allocate would start past the freed cell. Taking a cell leaves the
  // bound alone, since Allocate moves it up itself.
  if (free) firstFree_ = std::min(firstFree_, key);
}

std::int32_t CartSlotGrid::Allocate(std::int32_t h, std::int32_t s, std::vector<std::int32_t>& reserved) {
  const std::int32_t L = length_, W = wide_, N = high_;
  while (firstFree_ < cellCount() && !free_[firstFree_]) ++firstFree_;
  for (std::int32_t k = firstFree_; k < cellCount(); ++k) {
    if (!IsFree(k)) continue;
    if (k / (L * W) + h >= N) continue;  // the item's levels fit below the top
    // Divided by N x L, not by L: wide goods stop fitting well below the top level.
    if (k / (N * L) + s >= W) continue;
    // With L = 3, W = 2, k = 0, s = 1 and h = 1 the probe is key 10: column 1, row 1, level 1.
    if (s >= 1 && IsFree(k + s + L * (s + W * h))) {
      for (std::int32_t i = 0; i < s; ++i)
        for (std::int32_t j = 0; j < s; ++j)
          for (std::int32_t m = 0; m < h; ++m) {
            const std::int32_t cell = k + j + L * (i + W * m);
            SetFree(cell, false);
            reserved.push_back(cell);
          }
    }
    return k;
  }
  return -1;
}

void CartSlotGrid::Release(const std::vector<std::int32_t>& keys) {
  for (const std::int32_t k : keys) SetFree(k, true);
}
