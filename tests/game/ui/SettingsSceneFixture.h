#pragma once
// The game's canvas with its panels and the settings panel as the scene builds them, a
// local kit that shows its pages on a recording view, and taps through the scripted
// input on the centres of the elements a player would aim at.
#include <gtest/gtest.h>

#include <memory>

#include "RecordingKitView.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/MainCanvas.h"
#include "game/scene/GameCanvas.h"
#include "game/ui/GamePanels.h"
#include "game/ui/INSData.h"
#include "game/ui/SettingsPanels.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/LocalKit.h"
#include "support/Gestures.h"

class SettingsSceneFixture : public testing::Test {
 protected:
  using Panel = Velmora::Orvel::Scripts::Panel;

  void SetUp() override {
    engine::App::SetHeadless(true);  // web pages are recorded, never launched
    engine::App::ClearOpenedUrls();
    INSData::isFirstInit() = false;  // the details page stays shut unless a test asks
    localKit = std::make_shared<kit::LocalKit>();
    localKit->SetView(&view);
    kit::Kit::Install(localKit);
    world.Service<engine::Input>();
    world.Service<engine::UiSystem>();
  }
  void TearDown() override {
    kit::Kit::Reset();
    engine::App::ClearOpenedUrls();
  }

  void Start() {
    world.RegisterScene("Game", [this](engine::World& w) { BuildScene(w); });
    world.LoadScene("Game");
    Step(2);
  }
  void BuildScene(engine::World& w) {
    GameCanvasDef def;
    def.webPages = webPages;
    const auto canvas = GameCanvas::Build(w, def);
    main = canvas.main.get();
    game = canvas.panels;
    settings = canvas.settings;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }
  // A tap on the centre of whatever is drawn there, as a player's finger.
  void Tap(const engine::SceneObject& target) {
    test_support::Gestures(world.Service<engine::Input>().scripted(), [this](int n) { Step(n); }).Tap(target);
    ++taps;
  }
  template <class C>
  void Tap(const engine::Handle<C>& h) {
    ASSERT_TRUE(h) << "nothing to tap";
    Tap(h->sceneObject());
  }
  void Tap(const engine::Component* c) {
    ASSERT_NE(c, nullptr);
    Tap(c->sceneObject());
  }

  bool SettingsShown() { return settings.setting->sceneObject().activeInHierarchy(); }
  engine::SceneObject* Find(const char* path) { return settings.setting->sceneObject().FindChild(path); }
  bool Shown(const char* path) {
    auto* o = Find(path);
    return o && o->activeInHierarchy();
  }

  engine::LogCapture log;
  engine::World world;
  RecordingKitView view;
  std::shared_ptr<kit::LocalKit> localKit;
  SettingsWebPages webPages;
  MainCanvas* main = nullptr;
  GamePanels game;
  SettingsPanels settings;
  int taps = 0;
};
