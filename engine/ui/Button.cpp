/*
 * Turns pointer events into a press count and listener calls, and writes the matching colour to
 * the target graphic's stateTint. Handlers re-tint at once. The after-update pass re-tints too, so
 * a direct write to a public field such as interactable shows without a setter.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Button::ListenerId Button::AddClickListener(std::function<void()> listener) {
  return listeners_->Add(std::move(listener));
}

void Button::RemoveClickListener(ListenerId id) { listeners_->Remove(id); }

void Button::RemoveAllClickListeners() { listeners_->Clear(); }

void Button::Click() {
  if (interactable) listeners_->Invoke("Button click");
}

UiColor Button::CurrentTint() const {
  if (!interactable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEvent&) {
  if (interactable) ++*pressCount_;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
  // Does not test interactable, so a press counted before the button was switched off still counts
  // down. The zero check absorbs an up whose down was not counted.
  if (*pressCount_ > 0) --*pressCount_;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::OnCreate() { ApplyTint(); }

void Button::OnDisable() {
  *pressCount_ = 0;
  ApplyTint();
}

void Button::OnAfterUpdate() { ApplyTint(); }

void Button::ApplyTint() {
  // The object's graphic may be added after the button.
  if (!targetGraphic) targetGraphic = Handle<UiGraphic>(sceneObject().GetComponent<UiGraphic>());
  if (UiGraphic* g = targetGraphic.get()) g->stateTint = CurrentTint();
}

}  // namespace engine
