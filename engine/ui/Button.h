#pragma once
// A clickable element. Click listeners run when a press and release land on it; while
// pressed, or while not interactable, its target graphic is tinted. A non-interactable
// button still catches the pointer (nothing behind it reacts) but takes no clicks.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/ListenerList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  using ListenerId = ListenerList<>::Id;

  bool interactable = true;
  // The graphic that shows the button's state; the object's own graphic when unset.
  Handle<UiGraphic> targetGraphic;
  UiColor normalColor{1, 1, 1, 1};
  UiColor pressedColor{0.78f, 0.78f, 0.78f, 1};
  UiColor disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Listeners are set up at run time and are not copied with the object.
  ListenerId AddClickListener(std::function<void()> listener);
  void RemoveClickListener(ListenerId id);
  void RemoveAllClickListeners();
  std::size_t listenerCount() const { return listeners_->size(); }
  // Runs the listeners as a click would (only when interactable). A listener that
  // throws is logged and the others still run.
  void Click();

  bool pressed() const { return *pressCount_ > 0; }
  UiColor CurrentTint() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnCreate() override;
  void OnDisable() override;
  void OnAfterUpdate() override;

 private:
  void ApplyTint();
  NotCopied<ListenerList<>> listeners_;
  NotCopied<int> pressCount_;
};

}  // namespace engine
