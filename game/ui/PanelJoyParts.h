#pragma once
// The joystick area in the lower left, with the joystick the player steers by.
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Joystick.h"
#include "game/ui/PanelJoy.h"

struct PanelJoyParts {
  engine::Handle<Velmora::Orvel::Scripts::PanelJoy> panel;
  engine::Handle<engine::Joystick> joystick;

  static constexpr const char* kBaseSprite = "ui/joystick_base.png";
  static constexpr const char* kKnobSprite = "ui/joystick_knob.png";

  static PanelJoyParts Build(engine::SceneObject* canvas);
};
