#pragma once
// One pointer event as UI handlers receive it. Positions are screen pixels, origin at the
// bottom-left corner, y up.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  // movement since the previous event of this pointer
  Vec2 pressPosition{0, 0};
  Handle<SceneObject> hit;           // topmost UI element under the pointer, if any
  Handle<SceneObject> pressed;       // element that received pointer-down
  Handle<SceneObject> dragged;       // element that received begin-drag
  bool dragging = false;
  Vec2 scrollDelta{0, 0};  // a wheel event's turn, in notches (y away from the user)
};

}  // namespace engine
