#include "game/ui/PanelPause.h"

#include "engine/core/World.h"
#include "game/ui/PanelController.h"

namespace Velmora::Orvel::Scripts {

void PanelPause::OnFirstFrame() {
  if (auto* b = btn_resume.get()) b->AddClickListener([this] { OnClickResume(); });
  if (auto* b = btn_restart.get()) b->AddClickListener([this] { OnClickRestart(); });
  if (auto* b = btn_giveUp.get()) b->AddClickListener([this] { OnClickGiveUp(); });
}

void PanelPause::AfterShow() { world().clock().SetTimeScale(kPausedTimeScale); }

void PanelPause::BeforeHide() { world().clock().SetTimeScale(1); }

void PanelPause::OnClickResume() {
  if (auto* panels = PanelController::instance()) panels->Show(Panel::Playing, true);
}

void PanelPause::OnClickRestart() {
  if (auto* m = main.get()) m->RestartGame();
}

// Giving up is the same as starting over.
void PanelPause::OnClickGiveUp() { OnClickRestart(); }

}  // namespace Velmora::Orvel::Scripts
