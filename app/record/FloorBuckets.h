#pragma once
// Boxes sorted into square cells of the floor (x and z), so that a point is tested only
// against the boxes over its own cell: a box is listed in every cell its footprint
// touches, so any box whose footprint holds the point is among them.
#include <span>
#include <vector>

#include "engine/core/Math.h"

class FloorBuckets {
 public:
  // Boxes by their corners; their indices are what Near() answers, in increasing order.
  void Build(const std::vector<engine::Vec3>& mins, const std::vector<engine::Vec3>& maxs, float cell);
  // The boxes whose footprint may hold (x, z); none off the boxes' common footprint.
  std::span<const int> Near(float x, float z) const;

 private:
  int Cell(float v, float lo, int count) const;

  engine::Vec2 min_{0, 0}, max_{-1, -1};
  float cell_ = 1;
  int width_ = 0, depth_ = 0;
  std::vector<std::vector<int>> cells_;
};
