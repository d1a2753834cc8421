#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "game/ui/BaseUiPanel.h"
#include "game/framework/IPanelSwitch.h"
#include "game/framework/Panel.h"
#include "game/ui/UiControllerProxy.h"

namespace Velmora::Orvel::Scripts {

// The game's panel controller, on the UI canvas.
class PanelController : public UiControllerProxy<PanelController, Panel>, public IPanelSwitch {
  ENGINE_COMPONENT(PanelController)
 public:
  void ShowPanel(Panel panel, bool hideOther) override { Show(panel, hideOther); }
  void HidePanel(Panel panel) override { Hide(panel); }

  // Before the first frame: the start screen, then the joystick area.
  void OnFirstFrame() override;

  std::vector<engine::Handle<BaseUiPanel<Panel>>> uiScripts;  // set by the scene

 protected:
  // Hides every listed panel directly (no hooks) and registers it, in list order; then
  // becomes the world's panel switch.
  void Init() override;
};

}  // namespace Velmora::Orvel::Scripts
