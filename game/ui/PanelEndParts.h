#pragma once
// The end panel: a card with the score, continue and restart.
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/ui/PanelEnd.h"

class MainCanvas;

struct PanelEndParts {
  engine::Handle<Velmora::Orvel::Scripts::PanelEnd> panel;

  static PanelEndParts Build(engine::SceneObject* canvas, MainCanvas* main);
};
