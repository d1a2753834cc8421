#pragma once
// The size in pixels of the surface a world is shown on: the UI lays out on it and the
// cameras project onto it. 1280x720 until a display says otherwise; an open Display keeps
// it equal to its window. One per world (World::screen()).
#include <algorithm>
#include <cmath>

namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
  // A minimised window reports 0: the size stays at least one pixel, so the maths stays
  // finite.
  void SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
  }
  void SetSize(float width, float height) {
    SetSize(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
  }
  void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace engine
