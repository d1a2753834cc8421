/*
 * Writes placements as plain fields and answers every geometry query through frame(), which asks
 * the world's UiSystem for this element's frame. The setters touch only the landscape fields, so
 * an element with a portrait placement keeps that one on portrait screens.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Both anchors sit on the parent's corners, so sizeDelta is negative by the margins: left 10 and
  // right 30 in a parent 100 wide give -40, a width of 60.
  sizeDelta = {-(left + right), -(bottom + top)};
  // With pivot p, the pivot sits between the margins' inner edges.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
  pivot = pivotPoint;
}

RectTransform::Placement RectTransform::PlacementFor(bool portraitScreen) const {
  if (portraitScreen && portrait) return *portrait;
  return Placement{anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, 1};
}

RectTransform::Placement& RectTransform::Portrait() {
  // Copied on the first call only; later landscape changes don't reach it.
  if (!portrait) portrait = PlacementFor(false);
  return *portrait;
}

UiRect RectTransform::rect() const { return frame().local; }

Vec2 RectTransform::size() const {
  const UiRect r = rect();
  return {r.width, r.height};
}

UiFrame RectTransform::frame() const { return world().Service<UiSystem>().FrameOf(sceneObject()); }

UiRect RectTransform::WorldRect() const { return frame().ScreenRect(); }

void RectTransform::MovePivotTo(float screenX, float screenY) {
  const UiFrame f = frame();
  // The parent's units per screen pixel: this element's scale less its own local scale.
  const Vec3& s = transform().localScale();
  // With frame scale 3 and local scale 1.5, one unit is 2 pixels, so a pivot 10 pixels off moves 5
  // units.
  const float psx = s.x != 0 ? f.scaleX / s.x : f.scaleX;
  const float psy = s.y != 0 ? f.scaleY / s.y : f.scaleY;
  if (psx != 0) anchoredPosition.x += (screenX - f.originX) / psx;
  if (psy != 0) anchoredPosition.y += (screenY - f.originY) / psy;
}

}  // namespace engine
