#pragma once
// The playing panel: the countdown card at the top and the pause button.
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/ui/PanelPlaying.h"

class MainCanvas;

struct PanelPlayingParts {
  engine::Handle<Velmora::Orvel::Scripts::PanelPlaying> panel;

  static PanelPlayingParts Build(engine::SceneObject* canvas, MainCanvas* main);
};
