#pragma once
// The UI canvas of a game: MainCanvas with the objects it drives, the game's panels, the
// Transport and settings panels and the panel controller over them, wired as the scene
// and the tests both use it.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/BaseUiPanel.h"
#include "game/ui/GamePanels.h"
#include "game/ui/PanelController.h"
#include "game/ui/SettingsPanels.h"
#include "game/ui/SettingsWebPages.h"

namespace engine {
class World;
}

// What the canvas is built from; every link may be left empty.
struct GameCanvasDef {
  using TransportBuilder = std::function<Velmora::Orvel::Scripts::BaseUiPanel<Velmora::Orvel::Scripts::Panel>*(
      engine::SceneObject* canvas, MainCanvas* main)>;

  engine::SceneObject* camera = nullptr;
  engine::SceneObject* bayCameraMarker = nullptr;
  engine::SceneObject* tailCameraMarker = nullptr;
  engine::SceneObject* loadingSet = nullptr;
  Velmora::Orvel::Scripts::Truck* truck = nullptr;
  engine::SceneObject* scorePopupTemplate = nullptr;
  // Builds the Transport panel; a plain captioned panel when empty.
  TransportBuilder transportPanel;
  SettingsWebPages webPages;
};

struct GameCanvas {
  engine::Handle<engine::SceneObject> canvas;
  engine::Handle<MainCanvas> main;
  GamePanels panels;
  SettingsPanels settings;
  engine::Handle<engine::Component> transport;
  engine::Handle<Velmora::Orvel::Scripts::PanelController> controller;

  // The canvas is named "Canvas", 1280x720 reference units.
  static GameCanvas Build(engine::World& world, const GameCanvasDef& def = {});
};
