/*
 * Keeps the component in the UI system's modal list for as long as it is enabled.
 */
#include "engine/ui/UiModal.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiModal::OnEnable() { world().Service<UiSystem>().RegisterModal(*this); }
void UiModal::OnDisable() {
  if (auto* ui = world().FindService<UiSystem>()) ui->UnregisterModal(*this);
}

}  // namespace engine
