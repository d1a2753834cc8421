#include "game/ui/GamePanels.h"

#include "engine/ui/Joystick.h"
#include "game/ui/PanelEndParts.h"
#include "game/ui/PanelJoyParts.h"
#include "game/ui/PanelPauseParts.h"
#include "game/ui/PanelPlayingParts.h"
#include "game/ui/UiFactory.h"

using engine::UiColor;
using engine::UiHorizontalAlign;

GamePanels GamePanels::Build(engine::SceneObject* canvas, MainCanvas* main) {
  GamePanels p;

  // The kit starts with the scene, whichever panel is shown.
  auto* sdk = UiFactory::Placed("SDKTest", canvas, {1, 0}, {420, 26}, {-220, 18});
  p.sdk = sdk->AddComponent<SDKTest>();
  p.sdk->DID = UiFactory::AddLabel(sdk, "", 14, UiColor{1, 1, 1, 0.6f}, UiHorizontalAlign::Right);
  p.sdk->DID->portraitFontSize = 19;  // the upright canvas is drawn smaller

  // Drawn in this order: the joystick area over the start screen, so that a drag that
  // begins there is the joystick's; pause and end over everything.
  p.playing = PanelPlayingParts::Build(canvas, main).panel.get();
  const auto start = PanelStartParts::Build(canvas, main);
  p.start = start.panel.get();
  p.info = start.info.get();
  p.age = start.age.get();
  const auto joy = PanelJoyParts::Build(canvas);
  p.joy = joy.panel.get();
  p.joystick = joy.joystick.get();
  p.pause = PanelPauseParts::Build(canvas, main).panel.get();
  p.end = PanelEndParts::Build(canvas, main).panel.get();
  return p;
}
