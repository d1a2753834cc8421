/*
 * Builds the pause panel under the canvas and fills the button and main-canvas handles, which
 * PanelPause needs by its first frame to attach its click listeners.
 */
#include "game/ui/PanelPauseParts.h"

#include "game/flow/MainCanvas.h"
#include "game/ui/UiFactory.h"

using Velmora::Orvel::Scripts::PanelPause;

PanelPauseParts PanelPauseParts::Build(engine::SceneObject* canvas, MainCanvas* main) {
  auto* pause = UiFactory::Element("PanelPause", canvas);
  auto* panel = pause->AddComponent<PanelPause>();
  panel->main = main;
  auto* card = UiFactory::ModalCard(pause, {520, 480}, "游戏暂停");
  // The three buttons step down by 105 units (60, -45, -150); at a height of 80 that leaves gaps
  // of 25.
  panel->btn_resume = UiFactory::MakeButton("Resume", card, {0.5f, 0.5f}, {320, 80}, {0, 60}, "继续游戏");
  panel->btn_restart =
      UiFactory::MakeButton("Restart", card, {0.5f, 0.5f}, {320, 80}, {0, -45}, "重新开始", UiFactory::Ink());
  panel->btn_giveUp =
      UiFactory::MakeButton("GiveUp", card, {0.5f, 0.5f}, {320, 80}, {0, -150}, "放弃", UiFactory::Quiet());
  return {panel};
}
