#pragma once
// Where a UI element sits on screen: its own rectangle in its local units (relative to its
// pivot) and the mapping from those units to screen pixels.
#include "engine/ui/UiDrawList.h"

namespace engine {

class RectTransform;

struct UiFrame {
  float originX = 0, originY = 0;  // screen position of the local origin (the pivot)
  float scaleX = 1, scaleY = 1;    // screen pixels per local unit
  UiRect local;                    // the element's rectangle in local units
  // The screen rectangle that drawing and hits are cut to, when `clipped` (set below a
  // RectMask; children inherit it).
  bool clipped = false;
  UiRect clip;
  // The screen is taller than wide: elements use their portrait placement, labels their
  // portrait font size. Set by the canvas, inherited by every child.
  bool portrait = false;

  UiRect ScreenRect() const;
  // Whether a screen point is inside the clip (always, when not clipped).
  bool InsideClip(float sx, float sy) const { return !clipped || clip.Contains(sx, sy); }
  // Cuts the clip down to this frame's own screen rectangle.
  void ClipToSelf();
  // Local units to screen pixels and back.
  float ToScreenX(float x) const { return originX + scaleX * x; }
  float ToScreenY(float y) const { return originY + scaleY * y; }
  float ToLocalX(float sx) const { return scaleX != 0 ? (sx - originX) / scaleX : 0; }
  float ToLocalY(float sy) const { return scaleY != 0 ? (sy - originY) / scaleY : 0; }

  // The frame of a root canvas on a screen of this size drawn at `scale` pixels per unit.
  static UiFrame ForCanvas(float screenWidth, float screenHeight, float scale);
  // The frame of a child laid out by `rect` (nullptr: the child fills its parent) with
  // its transform's local scale.
  static UiFrame ForChild(const UiFrame& parent, const RectTransform* rect, float localScaleX, float localScaleY);
};

}  // namespace engine
