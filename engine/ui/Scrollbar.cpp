/*
 * Keeps a value and a handle size, both within 0..1, and expresses them as the handle's anchors.
 * Pointer events are converted to a value by FollowPointer and then take the same path as
 * SetValue: clamp, snap, move the handle, notify. Changing the size moves the handle but leaves
 * the value alone and calls no listener.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::SetSize(float size) {
  size_ = std::clamp(size, 0.0f, 1.0f);
  UpdateHandle();
}

void Scrollbar::Set(float value, bool notify) {
  float v = std::clamp(value, 0.0f, 1.0f);
  // Five steps lie 0.25 apart: 0.6 * 4 = 2.4 rounds to 2, giving 0.5.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  // Compared after snapping, so dragging within one step does not notify.
  const bool changed = v != value_;
  value_ = v;
  UpdateHandle();
  // Comes last, so listeners find the value and handle already updated.
  if (changed && notify) listeners_->Invoke("Scrollbar value changed", v);
}

Scrollbar::ListenerId Scrollbar::AddValueChangedListener(std::function<void(float)> listener) {
  return listeners_->Add(std::move(listener));
}

void Scrollbar::RemoveValueChangedListener(ListenerId id) { listeners_->Remove(id); }

void Scrollbar::UpdateHandle() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  // The start travels only over the part the handle leaves free. Value 0.25 with size 0.2 spans
  // 0.2..0.4, or 0.6..0.8 when reversed.
  float lo = value_ * (1 - size_), hi = lo + size_;
  if (reversed()) {
    lo = 1 - hi;
    hi = lo + size_;
  }
  const int axis = horizontal() ? 0 : 1;
  h->anchorMin[axis] = lo;
  h->anchorMax[axis] = hi;
  h->anchorMin[1 - axis] = 0;
  h->anchorMax[1 - axis] = 1;
}

void Scrollbar::FollowPointer(const PointerEvent& event) {
  if (!interactable) return;
  SceneObject* trackObject = &sceneObject();
  if (RectTransform* h = handleRect.get(); h && h->sceneObject().parent()) trackObject = h->sceneObject().parent();
  const UiRect track = world().Service<UiSystem>().FrameOf(*trackObject).ScreenRect();
  const float length = horizontal() ? track.width : track.height;
  const float start = horizontal() ? track.x : track.y;
  const float p = horizontal() ? event.position.x : event.position.y;
  const float free = length * (1 - size_);  // how far the handle's start can travel
  // A handle as long as the track has nowhere to go, and the division below would be by zero.
  if (free <= 0) return;
  // Half the handle is subtracted to centre it on the pointer. On a 200-pixel track with size 0.2,
  // a pointer 100 in gives (100 - 20) / 160 = 0.5. Results outside 0..1 are clamped in Set.
  float t = (p - start - length * size_ * 0.5f) / free;
  if (reversed()) t = 1 - t;
  SetValue(t);
}

void Scrollbar::OnPointerDown(const PointerEvent& event) { FollowPointer(event); }
void Scrollbar::OnBeginDrag(const PointerEvent& event) { FollowPointer(event); }
void Scrollbar::OnDrag(const PointerEvent& event) { FollowPointer(event); }
void Scrollbar::OnCreate() { UpdateHandle(); }

}  // namespace engine
