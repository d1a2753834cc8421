#pragma once
// The joystick's touch area. A drag that begins here starts the game, with no real-name
// or Age check: the start screen's hide hook does the starting.
#include "engine/ui/PointerHandlers.h"
#include "game/ui/BaseUiPanel.h"
#include "game/framework/Panel.h"

namespace Velmora::Orvel::Scripts {

class PanelJoy : public BaseUiPanel<Panel>, public engine::BeginDragHandler {
  ENGINE_COMPONENT(PanelJoy)
 public:
  Panel type() const override { return Panel::Joy; }
  void OnBeginDrag(const engine::PointerEvent& event) override;
};

}  // namespace Velmora::Orvel::Scripts
