#pragma once
// The longest time a shopper was walking while staying within a distance (sideways) of
// where that stretch began: how long it was stuck against something.
#include <algorithm>

#include "engine/core/Math.h"

class StuckTimer {
 public:
  explicit StuckTimer(float distance = 0.5f) : distance_(distance) {}

  void Observe(bool walking, const engine::Vec3& at, double now) {
    const engine::Vec2 moved(at.x - anchor_.x, at.z - anchor_.z);
    if (!walking || !walking_ || glm::length(moved) >= distance_) {
      anchor_ = at;
      since_ = now;
    }
    walking_ = walking;
    if (walking) longest_ = std::max(longest_, now - since_);
  }
  double longest() const { return longest_; }

 private:
  float distance_;
  bool walking_ = false;
  engine::Vec3 anchor_{0, 0, 0};
  double since_ = 0;
  double longest_ = 0;
};
