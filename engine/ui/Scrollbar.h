#pragma once
// A value from 0 to 1 shown by a handle that slides along a track. The handle's anchors
// are driven: along the scrollbar's direction it spans size() of the track, placed by
// value(). Pressing or dragging on the scrollbar moves the handle's centre to the pointer.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scrollbar : public Component, public PointerDownHandler, public BeginDragHandler, public DragHandler {
  ENGINE_COMPONENT(Scrollbar)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  using ListenerId = ListenerList<float>::Id;

  Direction direction = Direction::LeftToRight;
  // The handle; its parent's rectangle is the track (this object's when it has none).
  Handle<RectTransform> handleRect;
  bool interactable = true;
  int numberOfSteps = 0;  // 0 or 1: continuous; otherwise the value snaps to steps

  float value() const { return value_; }
  // Clamps to 0..1 and tells the listeners when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);

  ListenerId AddValueChangedListener(std::function<void(float)> listener);
  void RemoveValueChangedListener(ListenerId id);

  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnCreate() override;

 private:
  void Set(float value, bool notify);
  void UpdateHandle();
  void FollowPointer(const PointerEvent& event);
  bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0;
  float size_ = 0.2f;
  NotCopied<ListenerList<float>> listeners_;
};

}  // namespace engine
