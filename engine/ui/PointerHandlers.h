#pragma once
// Interfaces a component implements to receive UI pointer events (next to deriving from
// engine::Component). An event goes to the nearest object, from the hit element up its
// parents, that carries an enabled component with the interface; every such component
// on that object receives it.
//
// Drags: the drag target is the nearest object that handles begin-drag or drag. Once the
// pointer has moved `UiSystem::dragThreshold` pixels from where it went down, the target
// gets begin-drag, then drag on every movement, then end-drag at release, wherever the
// pointer is by then. Pointer-up goes to the element that received pointer-down; click
// follows when the release is over that same element and no other element took a drag.
#include "engine/core/ComponentKind.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

class PointerDownHandler : public KindMark<kinds::kPointerHandler, void> {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler : public KindMark<kinds::kPointerHandler, void> {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler : public KindMark<kinds::kPointerHandler, void> {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class BeginDragHandler : public KindMark<kinds::kPointerHandler, void> {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class DragHandler : public KindMark<kinds::kPointerHandler, void> {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};

// The mouse wheel turned over the element: the event carries the turn in scrollDelta.
class ScrollHandler : public KindMark<kinds::kPointerHandler, void> {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& event) = 0;
};

class EndDragHandler : public KindMark<kinds::kPointerHandler, void> {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
