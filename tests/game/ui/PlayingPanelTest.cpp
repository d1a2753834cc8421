/*
 * Tests the countdown display and the ways into and out of a pause. For the display, the panel is
 * shown without a running countdown and the tests write the remaining time themselves, stepping
 * one frame for the text and colour to follow. The pause tests play from the start button with
 * real taps and watch the clock's scale, the visible panels and the number of scene loads.
 */
#include <gmock/gmock.h>

#include "GameSceneFixture.h"
#include "engine/anim/AnimationController.h"

using testing::ElementsAre;
using Velmora::Orvel::Scripts::PanelPlaying;

TEST(PanelPlayingText, RoundsToTheNearestWholeSecond) {
  struct Case {
    float t;
    const char* text;
  };
  // Halves go up: 4.5 gives "5", where rounding to even would give "4". A time slightly below zero
  // has to read "0" and not "-0".
  for (auto c : {Case{60, "60"}, Case{5.6f, "6"}, Case{5.5f, "6"}, Case{5.49f, "5"}, Case{4.5f, "5"},
                 Case{0.4f, "0"}, Case{-0.01f, "0"}})
    EXPECT_EQ(PanelPlaying::CountDownText(c.t), c.text) << c.t;
}

class PlayingPanel : public GameSceneFixture {
 protected:
  // The panel up, without a countdown running, so that the test sets the time.
  void ShowPanel() {
    Start();
    Step(2);
    // Two members that differ only in the case of the first letter: the remaining time is filled
    // from the configured length, as no countdown does it here.
    main->CountDownTime = main->countDownTime;
    controller->Show(Panel::Playing, false);
    Step();
  }
  engine::AnimationController* warning() {
    return panels.playing->txt_countDown->sceneObject().GetComponent<engine::AnimationController>();
  }
};

TEST_F(PlayingPanel, WarnsOnceAtTheFirstFrameBelowFiveAndAHalfSeconds) {
  ShowPanel();
  auto* text = panels.playing->txt_countDown.get();
  const engine::UiColor normal = text->color;
  ASSERT_FALSE(warning()->enabled()) << "the warning is switched off before the first frame";

  main->CountDownTime = 5.6f;
  Step();
  EXPECT_EQ(text->text, "6");
  EXPECT_EQ(text->color, normal);
  EXPECT_FALSE(warning()->enabled());

  // 5.49 is the first value here that rounds to 5, so the warning begins together with the
  // displayed 5.
  main->CountDownTime = 5.49f;
  Step();
  EXPECT_EQ(text->text, "5");
  // The components are 215, 62 and 48 out of 255, compared with a small tolerance because they are
  // fractions.
  const engine::UiColor red{0.84313726f, 0.24313726f, 0.1882353f, 1};
  EXPECT_NEAR(text->color.r, red.r, 1e-6);
  EXPECT_NEAR(text->color.g, red.g, 1e-6);
  EXPECT_NEAR(text->color.b, red.b, 1e-6);
  EXPECT_EQ(text->color.a, 1.0f);
  EXPECT_TRUE(warning()->enabled());
  EXPECT_TRUE(panels.playing->countDownAnimStarted());

  // Never set back, and not started again.
  warning()->SetEnabled(false);
  // Raising the time above the threshold must not bring back the normal colour. Dropping to 3
  // afterwards must not enable the animation that the test has just switched off.
  main->CountDownTime = 5.6f;
  Step();
  EXPECT_EQ(text->color, PanelPlaying::WarningColor());
  main->CountDownTime = 3;
  Step();
  EXPECT_FALSE(warning()->enabled()) << "the warning was started a second time";
}

TEST_F(PlayingPanel, PauseSlowsTheClockAndResumeRestoresIt) {
  Start();
  Step(2);
  Tap(StartButton());
  Step(10);
  Tap({1280 - 100, 720 - 60});  // the pause button
  EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.001f);
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Pause));
  EXPECT_EQ(main->GameState, Game::GamePlaying);
  const float frozen = main->CountDownTime;
  Step(60);
  // At a scale of 0.001 a full second takes only 0.001 s off the countdown, well inside the
  // tolerance of 0.01.
  EXPECT_NEAR(main->CountDownTime, frozen, 0.01f) << "the countdown runs on the slowed clock";

  Tap({640, 400 + 60});  // resume
  EXPECT_FLOAT_EQ(world.clock().timeScale(), 1.0f);
  // The joystick area stays hidden after a pause.
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Playing));
  EXPECT_EQ(main->GameState, Game::GamePlaying);
}

// The parameter is the point to tap on the pause panel.
class PauseLeaves : public GameSceneFixture, public testing::WithParamInterface<engine::Vec2> {};

TEST_P(PauseLeaves, RestartAndGiveUpReloadTheSceneAtNormalSpeed) {
  Start();
  Step(2);
  Tap(StartButton());
  Tap({1280 - 100, 720 - 60});
  ASSERT_FLOAT_EQ(world.clock().timeScale(), 0.001f);
  // Taken after the pause, so the one extra load can come only from the tapped button.
  const auto loads = world.sceneLoadCount();
  Tap(GetParam());
  EXPECT_EQ(world.sceneLoadCount(), loads + 1);
  // The clock belongs to the world and not to the scene, so a pause that is not undone would slow
  // the new game too.
  EXPECT_FLOAT_EQ(world.clock().timeScale(), 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "重新开始"));
  Step(2);
  // A fresh game: start screen and joystick area, nothing running.
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Main, Panel::Joy));
  EXPECT_EQ(main->GameState, Game::GameStart);
  EXPECT_EQ(main->countDownRoutine(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Panels, PauseLeaves,
                         testing::Values(engine::Vec2{640, 400 - 45}, engine::Vec2{640, 400 - 150}),
                         [](const testing::TestParamInfo<engine::Vec2>& info) {
                           // Names follow the position in the value list: y = 355 is Restart and y
                           // = 250 is GiveUp, so reordering the points would swap the names.
                           return info.index == 0 ? std::string("Restart") : std::string("GiveUp");
                         });
