/*
 * Ties the world clock to the panel's visibility: slowed after showing, back to normal before
 * hiding. The two hooks work as a pair, so the panel has to be hidden through a path that runs
 * them. The buttons do not touch the clock themselves.
 */
#include "game/ui/PanelPause.h"

#include "engine/core/World.h"
#include "game/ui/PanelController.h"
#include "game/ui/WhileAlive.h"

namespace Velmora::Orvel::Scripts {

void PanelPause::OnFirstFrame() {
  if (auto* b = btn_resume.get()) b->AddClickListener(WhileAlive<&PanelPause::OnClickResume>(this));
  if (auto* b = btn_restart.get()) b->AddClickListener(WhileAlive<&PanelPause::OnClickRestart>(this));
  if (auto* b = btn_giveUp.get()) b->AddClickListener(WhileAlive<&PanelPause::OnClickGiveUp>(this));
}

void PanelPause::AfterShow() { world().clock().SetTimeScale(kPausedTimeScale); }

// Sets full speed outright; a different scale in force before the pause is not brought back.
void PanelPause::BeforeHide() { world().clock().SetTimeScale(1); }

void PanelPause::OnClickResume() {
  if (auto* panels = PanelController::instance(world())) panels->Show(Panel::Playing, true);
}

void PanelPause::OnClickRestart() {
  if (auto* m = main.get()) m->RestartGame();
}

// Giving up is the same as starting over.
void PanelPause::OnClickGiveUp() { OnClickRestart(); }

}  // namespace Velmora::Orvel::Scripts
