/*
 * Computes where UI rectangles land on screen. ForCanvas makes the starting frame, ForChild
 * derives a nested one from its parent's, and ClipToSelf narrows the clip that nested frames
 * inherit. Frames are plain values, so cutting a copy leaves the frame it came from unchanged.
 */
#include "engine/ui/UiFrame.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

UiRect UiFrame::ScreenRect() const {
  float x0 = ToScreenX(local.x), x1 = ToScreenX(local.x + local.width);
  float y0 = ToScreenY(local.y), y1 = ToScreenY(local.y + local.height);
  // A negative scale swaps the two edges; taking the minimum and the absolute difference keeps the
  // size non-negative.
  return {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

void UiFrame::ClipToSelf() {
  const UiRect own = ScreenRect();
  if (!clipped) {
    clip = own;
    clipped = true;
    return;
  }
  const float x0 = std::fmax(clip.x, own.x), y0 = std::fmax(clip.y, own.y);
  const float x1 = std::fmin(clip.xMax(), own.xMax()), y1 = std::fmin(clip.yMax(), own.yMax());
  // Disjoint rectangles give a zero size, not a negative one: 0..10 cut by 20..30 has x0 = 20, x1
  // = 10, width 0.
  clip = {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
}

UiFrame UiFrame::ForCanvas(float screenWidth, float screenHeight, float scale) {
  UiFrame f;
  if (scale <= 0) scale = 1;
  f.originX = screenWidth * 0.5f;
  f.originY = screenHeight * 0.5f;
  f.scaleX = f.scaleY = scale;
  f.portrait = screenHeight > screenWidth;
  const float w = screenWidth / scale, h = screenHeight / scale;
  f.local = {-w * 0.5f, -h * 0.5f, w, h};
  return f;
}

UiFrame UiFrame::ForChild(const UiFrame& parent, const RectTransform* rect, float localScaleX, float localScaleY) {
  UiFrame f = parent;
  if (!rect) {
    f.scaleX = parent.scaleX * localScaleX;
    f.scaleY = parent.scaleY * localScaleY;
    // Scale about the parent's pivot, keeping the parent's rectangle.
    return f;
  }
  const RectTransform::Placement r = rect->PlacementFor(parent.portrait);
  f.scaleX = parent.scaleX * localScaleX * r.scale;
  f.scaleY = parent.scaleY * localScaleY * r.scale;
  const UiRect& p = parent.local;
  const float ax0 = p.x + r.anchorMin.x * p.width, ax1 = p.x + r.anchorMax.x * p.width;
  const float ay0 = p.y + r.anchorMin.y * p.height, ay1 = p.y + r.anchorMax.y * p.height;
  // With a parent spanning -480..480, anchors 0 and 1, sizeDelta -20 and pivot 0.5, w is 940 and
  // px is 0.
  const float w = (ax1 - ax0) + r.sizeDelta.x;
  const float h = (ay1 - ay0) + r.sizeDelta.y;
  // anchoredPosition places the pivot relative to the anchors' reference point.
  const float px = ax0 + (ax1 - ax0) * r.pivot.x + r.anchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * r.pivot.y + r.anchoredPosition.y;
  // The parent's mapping places the pivot, so the child's own scale never moves it.
  f.originX = parent.ToScreenX(px);
  f.originY = parent.ToScreenY(py);
  f.local = {-r.pivot.x * w, -r.pivot.y * h, w, h};
  return f;
}

}  // namespace engine
