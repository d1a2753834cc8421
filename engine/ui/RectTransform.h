#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle (or the canvas).
// Anchors are fractions of the parent's rectangle; sizeDelta is what the size adds to the
// distance between the anchors; anchoredPosition places the pivot relative to the point
// between the anchors that the pivot picks. Units are canvas units (reference pixels);
// the canvas scale turns them into screen pixels. The transform's local scale (x, y)
// scales the element about its pivot.
//
// A screen taller than wide may lay an element out differently: `portrait`, when set,
// replaces the placement there (see UiFrame::portrait). It is for elements whose place is
// fixed; code that moves an element at run time moves the landscape placement.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class RectTransform : public Component, public KindMark<kinds::kRectTransform, RectTransform> {
  ENGINE_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
    float scale = 1;  // on top of the transform's local scale
  };
  std::optional<Placement> portrait;

  // The placement in use on a portrait or a landscape screen.
  Placement PlacementFor(bool portraitScreen) const;
  // A portrait placement that starts as a copy of the landscape one, to change a field or two.
  Placement& Portrait();

  // Stretch over the whole parent, with optional margins.
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // A fixed-size element anchored at one point of its parent.
  void Place(Vec2 anchor, Vec2 size, Vec2 position = {0, 0}, Vec2 pivotPoint = {0.5f, 0.5f});

  // In local units, relative to the pivot (x, y is the bottom-left corner).
  UiRect rect() const;
  Vec2 size() const;
  // In screen pixels.
  UiRect WorldRect() const;
  UiFrame frame() const;
  bool ContainsScreenPoint(float x, float y) const { return WorldRect().Contains(x, y); }
  // Moves the element (through anchoredPosition) so that its pivot sits on a screen point.
  void MovePivotTo(float screenX, float screenY);
};

}  // namespace engine
