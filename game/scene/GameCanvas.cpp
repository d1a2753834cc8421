#include "game/scene/GameCanvas.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/scene/PlainPanel.h"
#include "game/ui/UiFactory.h"

using Velmora::Orvel::Scripts::BaseUiPanel;
using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::PanelController;

namespace {

// A full-screen panel with no behaviour of its own yet, with a caption at the top.
BaseUiPanel<Panel>* PlainTransportPanel(engine::SceneObject* canvas, MainCanvas*) {
  auto* panel = UiFactory::Element("PanelTransport", canvas);
  UiFactory::Caption(panel, "Caption", {0.5f, 1}, {900, 80}, {0, -60}, "装车", 40, UiFactory::White());
  return panel->AddComponent<PlainPanel>(Panel::Transport);
}

}  // namespace

GameCanvas GameCanvas::Build(engine::World& w, const GameCanvasDef& def) {
  GameCanvas c;
  auto* canvas = w.CreateObject("Canvas");
  c.canvas = canvas;
  auto* ui = canvas->AddComponent<engine::Canvas>();
  ui->referenceWidth = 1280;
  ui->referenceHeight = 720;
  // Held upright, the canvas is 720 units wide, so the cards keep their size.
  ui->portraitReferenceWidth = 720;
  ui->portraitReferenceHeight = 1280;

  auto* main = canvas->AddComponent<MainCanvas>();
  c.main = main;
  main->tempScore = def.scorePopupTemplate;
  main->mainCamera = def.camera;
  main->GameTransportCameraPosition = def.bayCameraMarker;
  main->GameTransportTailCameraPosition = def.tailCameraMarker;
  main->gameTransport = def.loadingSet;
  main->truck = def.truck;

  // The game's panels first: their creation must run before the controller hides them.
  c.panels = GamePanels::Build(canvas, main);
  auto* transport = def.transportPanel ? def.transportPanel(canvas, main) : PlainTransportPanel(canvas, main);
  c.transport = transport;
  c.settings = SettingsPanels::Build(canvas, def.webPages, &c.panels);

  auto* controller = canvas->AddComponent<PanelController>();
  c.controller = controller;
  // The order of this list is the order in which Show(panel, true) hides the others.
  controller->uiScripts = {c.panels.start, c.panels.end,  c.panels.pause,      c.panels.playing,
                           transport,      c.panels.joy, c.settings.setting};
  return c;
}
