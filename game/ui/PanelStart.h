#pragma once
// The start screen. Hiding it starts the game; its button always can, a drag over it
// only once the device's user is real-name verified and the Age notice is closed.
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/BaseUiPanel.h"
#include "game/framework/Panel.h"

namespace Velmora::Orvel::Scripts {

class PanelStart : public BaseUiPanel<Panel>, public engine::BeginDragHandler, public engine::DragHandler {
  ENGINE_COMPONENT(PanelStart)
 public:
  engine::Handle<engine::Button> ButtonStart;
  engine::Handle<MainCanvas> main;
  // An overlay of the start screen; while it is active a drag does not start the game.
  engine::Handle<engine::SceneObject> Age;

  Panel type() const override { return Panel::Main; }
  void BeforeShow() override;
  void AfterHide() override;

  void OnCreate() override;
  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;

 private:
  void ClickStart();
};

}  // namespace Velmora::Orvel::Scripts
