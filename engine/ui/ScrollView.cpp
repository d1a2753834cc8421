/*
 * Drags, wheel turns and the per-frame bounds check all end in Shift, which measures the content
 * on screen, limits the requested movement and writes the result to the content's
 * anchoredPosition. Measuring and limiting happen in screen pixels; only the last step converts to
 * the content's own units. Two flags split a drag's state: dragging_ lasts until end-drag, while
 * following_ may drop earlier.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The shift s closest to 0 that keeps [lo + s, hi + s] covering [viewLo, viewHi], or that
// puts lo on viewLo when the content is the smaller one.
float Bounded(float lo, float hi, float viewLo, float viewHi, bool startAtLow) {
  if (hi - lo <= viewHi - viewLo) return startAtLow ? viewLo - lo : viewHi - hi;
  const float most = viewLo - lo;   // any more and a gap opens at the start
  const float least = viewHi - hi;  // any less and a gap opens at the end
  // The range is already moved by the request, so the result is a correction to it. View 0..100
  // and content -50..150 dragged by 80 give 30..230, limits -130 and -30, hence -30: the content
  // moves 50 in all and starts at 0.
  return std::clamp(0.0f, least, most);
}

}  // namespace

UiRect ScrollView::ViewRect() const {
  if (auto* v = viewport.get()) return v->WorldRect();
  if (auto* own = sceneObject().GetComponent<RectTransform>()) return own->WorldRect();
  return {};
}

UiRect ScrollView::ContentRect(const RectTransform& c, const UiFrame& frame) const {
  const UiRect r = frame.ScreenRect();
  // Children are laid out from the frame passed in, one level deep; grandchildren that stick out
  // don't widen the box.
  const UiFrame inner = world().Service<UiSystem>().ChildrenFrame(c.sceneObject(), frame);
  float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
  const SceneObject& object = c.sceneObject();
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    const SceneObject* child = object.child(i);
    if (!child->activeSelf()) continue;
    auto* cr = child->GetComponent<RectTransform>();
    if (!cr) continue;
    const Vec3& s = child->transform().localScale();
    const UiRect k = UiFrame::ForChild(inner, cr, s.x, s.y).ScreenRect();
    x0 = std::min(x0, k.x), y0 = std::min(y0, k.y);
    x1 = std::max(x1, k.xMax()), y1 = std::max(y1, k.yMax());
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 ScrollView::ParentScale(const RectTransform& c, const UiFrame& f) {
  const Vec3& s = c.transform().localScale();
  // The content's own scale is divided out because anchoredPosition is measured in the parent's
  // units; a zero scale can't be divided out and is left in.
  return {s.x != 0 ? f.scaleX / s.x : f.scaleX, s.y != 0 ? f.scaleY / s.y : f.scaleY};
}

void ScrollView::Shift(Vec2 pixels) {
  RectTransform* c = content.get();
  if (!c) return;
  const UiRect view = ViewRect();
  const UiFrame frame = c->frame();
  const UiRect box = ContentRect(*c, frame);
  Vec2 s{0, 0};
  // Bounded returns only the correction, so the request is added back to get the full movement.
  if (horizontal) s.x = Bounded(box.x + pixels.x, box.xMax() + pixels.x, view.x, view.xMax(), true) + pixels.x;
  // Vertically the start is the top.
  if (vertical) s.y = Bounded(box.y + pixels.y, box.yMax() + pixels.y, view.y, view.yMax(), false) + pixels.y;
  const Vec2 scale = ParentScale(*c, frame);
  if (s.x != 0 && scale.x != 0) c->anchoredPosition.x += s.x / scale.x;
  if (s.y != 0 && scale.y != 0) c->anchoredPosition.y += s.y / scale.y;
}

void ScrollView::ScrollBy(Vec2 pixels) { Shift(pixels); }

float ScrollView::horizontalPosition() const {
  const RectTransform* c = content.get();
  const UiRect view = ViewRect();
  const UiRect box = c ? ContentRect(*c, c->frame()) : UiRect{};
  const float range = box.width - view.width;
  // Also covers missing content, whose empty box makes the range zero or negative. Otherwise, a
  // 300 wide box starting 50 left of a 100 wide view gives 50 / 200 = 0.25.
  if (range <= 0) return 0;
  return std::clamp((view.x - box.x) / range, 0.0f, 1.0f);
}

float ScrollView::HiddenAtStart() const {
  const RectTransform* c = content.get();
  if (!c) return 0;
  return std::max(0.0f, ViewRect().x - ContentRect(*c, c->frame()).x);
}

float ScrollView::HiddenAtEnd() const {
  const RectTransform* c = content.get();
  if (!c) return 0;
  return std::max(0.0f, ContentRect(*c, c->frame()).xMax() - ViewRect().xMax());
}

void ScrollView::OnScroll(const PointerEvent& event) {
  if (dragging_) return;  // the finger has the list
  const Vec2 turn = event.scrollDelta;
  Vec2 pixels{0, 0};
  if (vertical) pixels.y = -turn.y * wheelStep;
  // A notch towards the user has y = -1: -80 pixels at the default step, moving the content left.
  // With both axes enabled, y is left to the vertical one.
  if (horizontal) pixels.x = (vertical ? -turn.x : turn.y - turn.x) * wheelStep;
  ScrollBy(pixels);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  following_ = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!following_) return;
  if (!scrollOutsideViewport && !ViewRect().Contains(event.position.x, event.position.y)) {
    // Coming back into the viewport doesn't resume scrolling; the next begin-drag does. dragging_
    // stays set, so the wheel remains ignored until the drag ends.
    following_ = false;
    return;
  }
  ScrollBy(event.delta);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = following_ = false; }

// A zero request still goes through Bounded, which returns a nonzero correction when the content
// is out of bounds.
void ScrollView::OnAfterUpdate() { Shift({0, 0}); }

}  // namespace engine
