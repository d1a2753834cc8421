#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Button::ListenerId Button::AddClickListener(std::function<void()> listener) {
  const ListenerId id = ++*nextId_;
  if (listener) listeners_->emplace_back(id, std::move(listener));
  return id;
}

void Button::RemoveClickListener(ListenerId id) {
  std::erase_if(*listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::RemoveAllClickListeners() { listeners_->clear(); }

void Button::Click() {
  if (!interactable) return;
  const auto listeners = *listeners_;  // listeners may add or remove listeners
  for (const auto& [id, fn] : listeners) World::Guarded("Button click", fn);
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
