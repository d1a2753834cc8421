/*
 * Starts play from the joystick area by hiding the start screen through the panel controller.
 */
#include "game/ui/PanelJoy.h"

#include "game/ui/PanelController.h"

namespace Velmora::Orvel::Scripts {

void PanelJoy::OnBeginDrag(const engine::PointerEvent&) {
  if (auto* panels = PanelController::instance(world())) panels->Hide(Panel::Main);
}

}  // namespace Velmora::Orvel::Scripts
