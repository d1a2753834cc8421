#pragma once
// Builds the settings panel and the how-to-play details page under the UI canvas, and,
// given the game's panels, the "设置" buttons of the start screen and the pause panel.
// Build it after the game's panels (so that it draws over them) and before the panel
// controller is added to the canvas.
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/GamePanels.h"
#include "game/ui/GeneralUI.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/PersonalInformationQuery.h"
#include "game/ui/SettingsWebPages.h"

struct SettingsPanels {
  Velmora::Orvel::Scripts::PanelSetting* setting = nullptr;
  GeneralUI* general = nullptr;
  // The personal-information page of the settings panel.
  PersonalInformationQuery* info = nullptr;
  engine::Button* infoBack = nullptr;
  // The entries to the panel; null when built without the game's panels.
  engine::Button* startGear = nullptr;
  engine::Button* pauseGear = nullptr;

  static SettingsPanels Build(engine::SceneObject* canvas, const SettingsWebPages& webPages,
                              const GamePanels* game = nullptr);
};
