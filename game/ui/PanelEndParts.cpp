/*
 * Builds the end panel under the canvas and fills the handles that PanelEnd uses to show the score
 * and connect its buttons.
 */
#include "game/ui/PanelEndParts.h"

#include "game/flow/MainCanvas.h"
#include "game/ui/UiFactory.h"

using Velmora::Orvel::Scripts::PanelEnd;

PanelEndParts PanelEndParts::Build(engine::SceneObject* canvas, MainCanvas* main) {
  auto* end = UiFactory::Element("PanelEnd", canvas);
  auto* panel = end->AddComponent<PanelEnd>();
  panel->main = main;
  auto* card = UiFactory::ModalCard(end, {600, 480}, "本局得分");
  // Starts empty; AddScore writes the score before it opens the panel.
  panel->Score = UiFactory::Caption(card, "Score", {0.5f, 0.5f}, {520, 140}, {0, 30}, "", 110, UiFactory::Accent());
  // Centres 260 apart with widths of 220 leave a gap of 40 between the buttons.
  panel->Continue = UiFactory::MakeButton("Continue", card, {0.5f, 0}, {220, 80}, {-130, 70}, "继续");
  panel->Restart =
      UiFactory::MakeButton("Restart", card, {0.5f, 0}, {220, 80}, {130, 70}, "重新开始", UiFactory::Ink());
  return {panel};
}
