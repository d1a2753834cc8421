/*
 * Drives the input relay with scripted touches and mouse clicks and checks which touch events it
 * sends through EventStruct. Scripted input is queued first and takes effect when Frame() steps
 * the world, so a test sets up input, steps, and then reads the heard list. The relay leaves out
 * presses on UI and falls silent while the global StopInputEvent is set. The last two tests cover
 * how the relay's own instance is made and the defaults of the global values.
 */
#include "game/legacy/InputEventManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/legacy/EventStruct.h"
#include "game/legacy/Global.h"

namespace {

using testing::ElementsAre;

// A relay in a scene with one UI button in the lower left corner, and a listener that
// writes down what reaches it (and logs it, to check the order against "点击").
class InputEventManagerTest : public testing::Test {
 protected:
  static constexpr engine::Vec2 kOnButton{100, 100};
  static constexpr engine::Vec2 kOffUi{900, 500};

  void SetUp() override {
    world.Service<engine::Input>();
    world.Service<engine::UiSystem>();
    auto* canvas = world.CreateObject("Canvas");
    auto* c = canvas->AddComponent<engine::Canvas>();
    c->referenceWidth = 1280;
    c->referenceHeight = 720;
    canvas->AddComponent<engine::RectTransform>()->StretchToParent();
    auto* button = world.CreateObject("Button", canvas);
    button->AddComponent<engine::RectTransform>()->Place({0, 0}, {200, 200}, {100, 100});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    world.CreateObject("Relay")->AddComponent<InputEventManager>();
    for (GameEvent e : {GameEvent::TOUCH_DOWN, GameEvent::TOUCH_MOVE, GameEvent::TOUCH_UP})
      EventStruct::RegisterListener(e, EventListenerDelegate::Keyed(this, [this](EventCallBack& evt) {
                                      // Each event is recorded twice: in heard for the sequence,
                                      // and in the log so that it can be ordered against the
                                      // relay's own line.
                                      heard.emplace_back(ToString(evt.Type()));
                                      engine::Log::Info(std::string("heard ") + ToString(evt.Type()));
                                    }));
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
  engine::ScriptedInputSource& input() { return world.Service<engine::Input>().scripted(); }

  // Being the first member, the capture exists before the world and outlives it.
  engine::LogCapture log;
  engine::World world;
  std::vector<std::string> heard;
};

TEST_F(InputEventManagerTest, PressHoldAndReleaseGiveOneNotificationPerFrame) {
  input().TouchDown(0, kOffUi);
  Frame();
  input().TouchMove(0, kOffUi + engine::Vec2{30, 0});
  Frame();
  Frame();  // held without moving still counts
  input().TouchUp(0);
  Frame();
  // A further frame after the release must add nothing, so TOUCH_UP comes once.
  Frame();
  EXPECT_THAT(heard, ElementsAre("TOUCH_DOWN", "TOUCH_MOVE", "TOUCH_MOVE", "TOUCH_UP"));

  std::vector<std::string> lines;
  for (const auto& l : log.Lines())
    if (l.text == "点击" || l.text.rfind("heard ", 0) == 0) lines.push_back(l.text);
  // The relay writes its own line after the TOUCH_DOWN listeners have run, and writes it for the
  // press only.
  EXPECT_THAT(lines, ElementsAre("heard TOUCH_DOWN", "点击", "heard TOUCH_MOVE", "heard TOUCH_MOVE", "heard TOUCH_UP"));
}

TEST_F(InputEventManagerTest, AMouseClickInsideOneFrameGivesOnlyThePress) {
  input().MoveMouse(kOffUi);
  input().MouseDown(0);
  input().MouseUp(0);
  // Press and release fall into the same frame. The press wins and the release is not made up for
  // in the two frames that follow.
  Frame(3);
  EXPECT_THAT(heard, ElementsAre("TOUCH_DOWN"));
}

TEST_F(InputEventManagerTest, APressOnAButtonIsNotSentButMovesOffItAre) {
  input().TouchDown(0, kOnButton);
  Frame();
  // Still over the button after moving 10 units, so neither the press nor this move is passed on.
  input().TouchMove(0, kOnButton + engine::Vec2{10, 0});
  Frame();
  EXPECT_TRUE(heard.empty());
  // The UI check looks at where the pointer is now, not where the press began: once off the
  // button, the same touch is relayed.
  input().TouchMove(0, kOffUi);
  Frame();
  input().TouchUp(0);
  Frame();
  EXPECT_THAT(heard, ElementsAre("TOUCH_MOVE", "TOUCH_UP"));
  EXPECT_FALSE(log.Contains("点击"));
}

TEST_F(InputEventManagerTest, StopInputEventSilencesTheRelay) {
  // The flag stays set through the press, the hold and the release, so no part of this touch is
  // left over when the relay is switched on again.
  Global::Values().StopInputEvent = true;
  input().TouchDown(0, kOffUi);
  Frame(3);
  input().TouchUp(0);
  Frame();
  EXPECT_TRUE(heard.empty());
  Global::Values().StopInputEvent = false;
  input().TouchDown(0, kOffUi);
  Frame();
  EXPECT_THAT(heard, ElementsAre("TOUCH_DOWN"));
}

TEST(InputEventManagerInstance, IsMadeOnceOnAnObjectThatSurvivesSceneLoads) {
  EXPECT_EQ(InputEventManager::Instance(), nullptr) << "no world, no relay";
  engine::World world;
  world.RegisterScene("a", [](engine::World& w) { w.CreateObject("Floor"); });
  world.LoadScene("a");
  // A relay placed in the scene by hand is not adopted. Instance() makes its own object, named
  // "InputEventManager".
  world.CreateObject("Placed")->AddComponent<InputEventManager>();  // not the instance
  auto* relay = InputEventManager::Instance();
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(relay->sceneObject().name(), "InputEventManager");
  EXPECT_EQ(InputEventManager::Instance(), relay);
  // Loading the scene again removes the placed object but not the instance, so the pointer must
  // stay the same.
  world.LoadScene("a");
  world.Step(1.0 / 60);
  EXPECT_EQ(InputEventManager::Instance(), relay);
  EXPECT_EQ(world.Find("Placed"), nullptr);
}

TEST(GlobalDefaults, AreTheDocumentedOnesInEveryNewWorld) {
  {
    // This world is changed and then destroyed at the end of the block, so the next one shows that
    // the values do not carry over.
    engine::World used;
    Global::Values().StopInputEvent = true;
    Global::Values().NowLevel = 4;
  }
  engine::World world;
  const GlobalValues& g = Global::Values();
  EXPECT_EQ(g.NowLevel, 1);
  EXPECT_THAT(g.LevelTargetNumList, ElementsAre(15, 20, 25, 25, 25, 25));
  EXPECT_THAT(g.isOmnidirectionalList, ElementsAre(5, 6));
  EXPECT_FLOAT_EQ(g.MoveSpeed, 2.0f);
  EXPECT_FLOAT_EQ(g.Sensitivity, 0.1f);
  EXPECT_TRUE(g.isOmnidirectional);
  EXPECT_FALSE(g.StopInputEvent);
  EXPECT_EQ(g.Sound + g.Music + g.Vibration + g.AllKillNum + g.NowLevelTargetNum + g.NowLevelKillNum, 0);
  EXPECT_FALSE(g.StartGame || g.isWeeding || g.isEasterEggsWave || g.ShowFps);
}

}  // namespace
