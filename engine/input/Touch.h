#pragma once
// One finger on the screen, as engine::Input reports it for the current frame.
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};       // screen pixels, origin bottom-left, y up
  Vec2 deltaPosition{0, 0};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
