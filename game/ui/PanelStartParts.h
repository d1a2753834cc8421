#pragma once
// The start screen: title, start button and hint, with the Age notice and the
// personal-information card on it.
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/AgeNotice.h"
#include "game/ui/PanelStart.h"
#include "game/ui/PersonalInformationQuery.h"

class MainCanvas;

struct PanelStartParts {
  engine::Handle<Velmora::Orvel::Scripts::PanelStart> panel;
  engine::Handle<engine::Button> startButton;
  engine::Handle<AgeNotice> age;
  engine::Handle<PersonalInformationQuery> info;

  // The text the scene gives the distribution channel.
  static constexpr const char* kChannel = "官方渠道";

  static PanelStartParts Build(engine::SceneObject* canvas, MainCanvas* main);
};
