#pragma once
// Where a hand should be during the inverse-kinematics pass, and how strongly.
#include "engine/core/Math.h"

namespace engine {

enum class Hand { Left, Right };

struct HandGoal {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  float positionWeight = 0;  // 0..1
  float rotationWeight = 0;  // 0..1
};

}  // namespace engine
