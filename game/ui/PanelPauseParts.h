#pragma once
// The pause panel: a card with resume, restart and give-up.
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/ui/PanelPause.h"

class MainCanvas;

struct PanelPauseParts {
  engine::Handle<Velmora::Orvel::Scripts::PanelPause> panel;

  static PanelPauseParts Build(engine::SceneObject* canvas, MainCanvas* main);
};
