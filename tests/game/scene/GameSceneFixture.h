#pragma once
// A small game scene for panel and kit tests: the game's canvas as the real scene builds
// it (MainCanvas, the panels, the panel controller) without the store around it, with a
// local kit installed. Input goes through the scripted source, as a player's would, aimed
// at the elements found by their paths and rectangles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingKitView.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/MainCanvas.h"
#include "game/scene/GameCanvas.h"
#include "game/ui/GamePanels.h"
#include "game/ui/INSData.h"
#include "game/ui/PanelController.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/LocalKit.h"
#include "support/Gestures.h"

class GameSceneFixture : public testing::Test {
 protected:
  using Panel = Velmora::Orvel::Scripts::Panel;
  using PanelController = Velmora::Orvel::Scripts::PanelController;

  static constexpr double kFrame = 1.0 / 60.0;

  // The screen rectangle of the element at `path` under the canvas, shown or not.
  engine::UiRect RectAt(const char* path) {
    auto* object = canvas.canvas ? canvas.canvas->FindChild(path) : nullptr;
    EXPECT_NE(object, nullptr) << path;
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->WorldRect() : engine::UiRect{};
  }
  engine::Vec2 CentreAt(const char* path) {
    const auto r = RectAt(path);
    return {r.centerX(), r.centerY()};
  }
  engine::Vec2 StartButton() { return CentreAt("PanelStart/ButtonStart"); }
  engine::Vec2 AgeClose() { return CentreAt("PanelStart/Age/Close"); }
  engine::Vec2 JoyArea() { return CentreAt("PanelJoy"); }
  // The start screen clear of everything on it: right of the Age notice, at its height.
  engine::Vec2 OpenScreen() {
    const auto screen = RectAt("PanelStart");
    const auto age = RectAt("PanelStart/Age");
    return {(age.x + age.width + screen.x + screen.width) / 2, age.centerY()};
  }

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
    INSData::isFirstInit() = false;  // the how-to-play page stays shut
    world.RegisterScene("Game", [this](engine::World& w) { BuildScene(w); });
    world.LoadScene("Game");
  }

  void BuildScene(engine::World& w) {
    canvas = GameCanvas::Build(w);
    main = canvas.main.get();
    panels = canvas.panels;
    controller = canvas.controller.get();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  engine::ScriptedInputSource& input() { return world.Service<engine::Input>().scripted(); }

  test_support::Gestures finger() {
    return test_support::Gestures(input(), [this](int n) { Step(n); });
  }
  void Tap(engine::Vec2 at) { finger().Tap(at); }
  // Press, move in steps to `to`, release: begin-drag fires once past the threshold.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) { finger().Drag(from, to, steps); }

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
  GameCanvas canvas;
  MainCanvas* main = nullptr;
  PanelController* controller = nullptr;
  GamePanels panels;
};
