/*
 * Init switches off and registers the listed panels, skipping dead handles, so that the first
 * frame can open Main together with Joy from a blank screen.
 */
#include "game/ui/PanelController.h"

namespace Velmora::Orvel::Scripts {

void PanelController::Init() {
  for (auto& handle : uiScripts) {
    BaseUiPanel<Panel>* panel = handle.get();
    if (!panel) continue;
    if (panel->sceneObject().activeSelf()) panel->sceneObject().SetActive(false);
    RegisterPanel(panel->type(), panel);
  }
  IPanelSwitch::Publish(world(), this);
}

void PanelController::OnFirstFrame() { Show(Panel::Main, std::vector<Panel>{Panel::Joy}); }

}  // namespace Velmora::Orvel::Scripts
