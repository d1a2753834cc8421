/*
 * Builds the end panel's objects under the canvas and hands their components to the two scripts
 * that use them: PanelEnd gets the score label and buttons, EndSummary the four summary lines.
 * Both also get the main canvas. Landscape placements are given at creation, upright ones are set
 * on the side.
 */
#include "game/ui/PanelEndParts.h"

#include "engine/ui/RectTransform.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/EndSummary.h"
#include "game/ui/UiFactory.h"

using engine::UiColor;
using Velmora::Orvel::Scripts::PanelEnd;

PanelEndParts PanelEndParts::Build(engine::SceneObject* canvas, MainCanvas* main) {
  auto* end = UiFactory::Element("PanelEnd", canvas);
  auto* panel = end->AddComponent<PanelEnd>();
  panel->main = main;
  auto* card = UiFactory::ModalCard(end, {600, 560}, "本局得分");
  panel->Score = UiFactory::Caption(card, "Score", {0.5f, 1}, {520, 110}, {0, -150}, "", 96, UiFactory::Accent());
  // What the score is made of, beneath it: one line each, the best score last.
  auto* summary = UiFactory::Placed("Summary", card, {0.5f, 1}, {440, 160}, {0, -300});
  // Upright, the canvas is drawn smaller: larger lines keep them readable on a phone.
  summary->GetComponent<engine::RectTransform>()->Portrait().sizeDelta = {500, 190};
  UiFactory::AddImage(summary, UiColor::FromBytes(240, 236, 226), false);
  auto* lines = summary->AddComponent<EndSummary>();
  lines->main = main;
  // Runs parallel to the names below: the loop's index picks the slot, the object name and the
  // row, so both arrays must keep the same order and length.
  engine::Handle<engine::TextLabel>* slots[] = {&lines->Collected, &lines->Loaded, &lines->Lost, &lines->Best};
  const char* names[] = {"Collected", "Loaded", "Lost", "Best"};
  for (int i = 0; i < 4; ++i) {
    // Ties the accent colour and larger type to the last slot; reordering the slots means changing
    // this index.
    const bool best = i == 3;
    // Rows step down by 37 units for a height of 36, which leaves a gap of 1: the offsets are -24,
    // -61, -98 and -135.
    auto* line = UiFactory::Caption(summary, names[i], {0.5f, 1}, {400, 36}, {0, -24 - 37.0f * static_cast<float>(i)},
                                    "", best ? 26 : 24, best ? UiFactory::Accent() : UiFactory::Ink());
    line->portraitFontSize = best ? 30 : 28;
    auto& upright = line->sceneObject().GetComponent<engine::RectTransform>()->Portrait();
    upright.sizeDelta = {480, 42};
    // The upright rows are 42 high and step by 44, from -28 down to -160.
    upright.anchoredPosition = {0, -28 - 44.0f * static_cast<float>(i)};
    *slots[i] = line;
  }
  panel->Continue = UiFactory::MakeButton("Continue", card, {0.5f, 0}, {220, 80}, {-130, 70}, "继续");
  panel->Restart =
      UiFactory::MakeButton("Restart", card, {0.5f, 0}, {220, 80}, {130, 70}, "重新开始", UiFactory::Ink());
  return {panel};
}
