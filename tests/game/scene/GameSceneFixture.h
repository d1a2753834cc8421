#pragma once
// A small game scene for panel and kit tests: the canvas with MainCanvas, the game's
// panels as the real scene builds them, stand-ins for the loading and settings panels,
// and the panel controller, with a local kit installed. Input goes through the scripted
// source, as a player's would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingKitView.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/MainCanvas.h"
#include "game/scene/PlainPanel.h"
#include "game/ui/GamePanels.h"
#include "game/ui/PanelController.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/LocalKit.h"

class GameSceneFixture : public testing::Test {
 protected:
  using Panel = Velmora::Orvel::Scripts::Panel;
  using PanelController = Velmora::Orvel::Scripts::PanelController;

  static constexpr double kFrame = 1.0 / 60.0;

  // Points on the 1280x720 screen (canvas units equal pixels here).
  static constexpr engine::Vec2 kStartButton{640, 220};
  static constexpr engine::Vec2 kOpenScreen{1000, 300};  // start screen, clear of everything on it
  static constexpr engine::Vec2 kJoyArea{200, 200};
  static constexpr engine::Vec2 kAgeClose{640, 390 - 115 + 40};

  // Installs a local kit answering this way; with a recording view unless `useOverlay`.
  void Start(kit::RealNameMode mode = kit::RealNameMode::Unverified, int delay = 2, bool initOk = true,
             bool useOverlay = false) {
    kit::LocalKitOptions o;
    o.realName = mode;
    o.answerDelayFrames = delay;
    o.initSucceeds = initOk;
    localKit = std::make_shared<kit::LocalKit>(o);
    if (!useOverlay) localKit->SetView(&view);
    kit::Kit::Install(world, localKit);
    world.RegisterScene("Game", [this](engine::World& w) { BuildScene(w); });
    world.LoadScene("Game");
  }

  void BuildScene(engine::World& w) {
    auto* canvasObject = w.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceWidth = 1280;
    canvas->referenceHeight = 720;
    canvasObject->AddComponent<engine::RectTransform>()->StretchToParent();
    main = canvasObject->AddComponent<MainCanvas>();
    panels = GamePanels::Build(canvasObject, main);
    auto* transport = w.CreateObject("PanelTransport", canvasObject)->AddComponent<PlainPanel>(Panel::Transport);
    auto* setting = w.CreateObject("PanelSetting", canvasObject)->AddComponent<PlainPanel>(Panel::Setting);
    controller = canvasObject->AddComponent<PanelController>();
    controller->uiScripts = {panels.start, panels.end, panels.pause, panels.playing, transport, panels.joy, setting};
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  engine::ScriptedInputSource& input() { return world.Service<engine::Input>().scripted(); }

  void Tap(engine::Vec2 at) {
    input().TouchDown(0, at);
    Step();
    input().TouchUp(0);
    Step();
  }
  // Press, move in steps to `to`, release: begin-drag fires once past the threshold.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
    input().TouchDown(0, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      input().TouchMove(0, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      Step();
    }
    input().TouchUp(0);
    Step();
  }

  // Whether each of these panels is shown, by id.
  bool Shown(Panel id) {
    auto* c = PanelController::instance();
    auto* p = c ? c->GetPanel(id) : nullptr;
    return p && p->IsShow();
  }
  std::vector<Panel> ShownPanels() {
    std::vector<Panel> out;
    for (Panel id : {Panel::Main, Panel::End, Panel::Pause, Panel::Playing, Panel::Transport, Panel::Joy,
                     Panel::Setting})
      if (Shown(id)) out.push_back(id);
    return out;
  }

  engine::LogCapture log;
  engine::World world;
  RecordingKitView view;
  std::shared_ptr<kit::LocalKit> localKit;
  MainCanvas* main = nullptr;
  PanelController* controller = nullptr;
  GamePanels panels;
};
