/*
 * Builds the countdown card and the pause button under the canvas and links them, with the main
 * canvas, to the PanelPlaying script that drives them.
 */
#include "game/ui/PanelPlayingParts.h"

#include "engine/anim/AnimationController.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/UiFactory.h"

using engine::UiColor;
using engine::Vec3;
using Velmora::Orvel::Scripts::PanelPlaying;

PanelPlayingParts PanelPlayingParts::Build(engine::SceneObject* canvas, MainCanvas* main) {
  auto* playing = UiFactory::Element("PanelPlaying", canvas);
  auto* panel = playing->AddComponent<PanelPlaying>();
  panel->main = main;
  auto* clock = UiFactory::Placed("CountDown", playing, {0.5f, 1}, {200, 112}, {0, -72});
  UiFactory::AddImage(clock, UiColor{0, 0, 0, 0.45f}, false);
  UiFactory::Caption(clock, "Caption", {0.5f, 1}, {200, 28}, {0, -16}, "剩余时间", 18, UiColor{1, 1, 1, 0.8f})
      ->portraitFontSize = 22;  // the upright canvas is drawn smaller
  auto* countDown = UiFactory::Placed("Text", clock, {0.5f, 0.5f}, {200, 76}, {0, -14});
  // The starting text gives way to the real time as soon as the panel updates with a main canvas.
  panel->txt_countDown = UiFactory::AddLabel(countDown, "60", 60, UiFactory::White());
  // Has to sit on the label's own object, since PanelPlaying looks the controller up there.
  auto* warn = countDown->AddComponent<engine::AnimationController>();
  // Swells to 1.25 at 0.3 and is back at 1 by 0.6; equal first and last scales let the loop repeat
  // without a jump.
  warn->clip.AddScale(0, Vec3{1, 1, 1}).AddScale(0.3f, Vec3{1.25f, 1.25f, 1}).AddScale(0.6f, Vec3{1, 1, 1});
  warn->loopClip = true;
  panel->btn_pause =
      UiFactory::MakeButton("PauseButton", playing, {1, 1}, {140, 70}, {-100, -60}, "暂停", UiColor{0, 0, 0, 0.45f});
  return {panel};
}
