#pragma once
// Builds the panels of a game under the UI canvas, each by its own builder (PanelStartParts,
// PanelJoyParts, ...), in drawing order, and the kit's start-up object. The scene
// registers the panels with its controller.
//
// Build them before the panel controller is added to the canvas: the end panel must be
// set up (it listens for the score) before the controller hides it.
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/AgeNotice.h"
#include "game/ui/PanelEnd.h"
#include "game/ui/PanelJoy.h"
#include "game/ui/PanelPause.h"
#include "game/ui/PanelPlaying.h"
#include "game/ui/PanelStart.h"
#include "game/ui/PanelStartParts.h"
#include "game/ui/PersonalInformationQuery.h"
#include "game/ui/SDKTest.h"

namespace engine {
class Joystick;
}

struct GamePanels {
  Velmora::Orvel::Scripts::PanelStart* start = nullptr;
  Velmora::Orvel::Scripts::PanelJoy* joy = nullptr;
  Velmora::Orvel::Scripts::PanelPlaying* playing = nullptr;
  Velmora::Orvel::Scripts::PanelPause* pause = nullptr;
  Velmora::Orvel::Scripts::PanelEnd* end = nullptr;
  AgeNotice* age = nullptr;
  PersonalInformationQuery* info = nullptr;
  SDKTest* sdk = nullptr;
  engine::Joystick* joystick = nullptr;

  // The text the scene gives the distribution channel.
  static constexpr const char* kChannel = PanelStartParts::kChannel;

  static GamePanels Build(engine::SceneObject* canvas, MainCanvas* main);
};
