#pragma once
// A UI element that draws something inside its rectangle and, as a raycast target,
// catches the pointer there.
#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class UiGraphic : public Component, public KindMark<kinds::kUiGraphic, UiGraphic> {
 public:
  UiColor color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Set by a button (pressed or disabled look); multiplies `color` when drawn.
  UiColor stateTint{1, 1, 1, 1};

  UiColor DrawColor() const { return color * stateTint; }
  virtual void AppendTo(UiDrawList& list, const UiFrame& frame) const = 0;
};

}  // namespace engine
