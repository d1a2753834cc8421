#pragma once
// Scrolls a content element inside a viewport by dragging and by the mouse wheel. Put it on the element that
// receives the drags (with a raycast-target graphic), next to any other drag handler
// that must see the same drags: every handler on the drag target gets them.
//
// The content moves by the pointer's movement along the enabled axes and is kept within
// bounds: while the content (its own rectangle and those of its active children) is
// larger than the viewport it may not leave a gap at either end; when it fits, it rests
// at the start (left, top). Pair the viewport with a RectMask so that what is scrolled
// out of it is cut off.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
  ENGINE_COMPONENT(ScrollView)
 public:
  Handle<RectTransform> content;
  // The visible window; this object's own rectangle when unset.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = false;
  // When false, a drag that leaves the viewport stops scrolling it for the rest of that
  // drag (a finger pulling something out of a list does not drag the list along).
  bool scrollOutsideViewport = true;
  // Screen pixels a notch of the mouse wheel scrolls. A list that scrolls only sideways
  // takes the wheel's usual turn too: towards the user moves on to the later entries.
  float wheelStep = 80;

  // Moves the content by screen pixels along the enabled axes, within bounds.
  void ScrollBy(Vec2 pixels);
  // 0 at the start, 1 at the far end; 0 when the content fits.
  float horizontalPosition() const;
  // Screen pixels of content cut off before the view's left edge and past its right one.
  float HiddenAtStart() const;
  float HiddenAtEnd() const;
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;
  // Content that grew or shrank is put back within bounds.
  void OnAfterUpdate() override;

 private:
  UiRect ViewRect() const;
  // The content and its active children on screen, from the content's frame.
  UiRect ContentRect(const RectTransform& content, const UiFrame& frame) const;
  // Screen pixels per unit of the content's anchoredPosition.
  static Vec2 ParentScale(const RectTransform& content, const UiFrame& frame);
  void Shift(Vec2 pixels);

  bool dragging_ = false;
  bool following_ = false;
};

}  // namespace engine
