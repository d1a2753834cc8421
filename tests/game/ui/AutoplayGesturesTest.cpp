/*
 * Lets the autoplay bot play the opening of the game and checks that its gestures alone start,
 * pause and resume it. Each case names the requested gesture, the real-name mode and the gesture
 * the bot should settle on. The bot is ticked once before each scene step, first through TickStart
 * until the game runs, then through TickPauseResume.
 */
#include <gmock/gmock.h>

#include "GameSceneFixture.h"
#include "game/ui/AutoplayGestures.h"

using kit::RealNameMode;
using testing::ElementsAre;

namespace {
struct BotCase {
  const char* name;
  AutoplayGestures::Start start;
  RealNameMode realName;
  AutoplayGestures::Start expectedChoice;
};
}  // namespace

class BotStarts : public GameSceneFixture, public testing::WithParamInterface<BotCase> {};

TEST_P(BotStarts, TheChosenGestureStartsTheGameThroughInputAlone) {
  const auto& c = GetParam();
  Start(c.realName, 3);
  AutoplayGestures bot(world, c.start, c.realName == RealNameMode::Verified);
  EXPECT_EQ(bot.chosen(), c.expectedChoice);
  int frames = 0;
  // The limit of 120 frames turns a gesture that never lands into a failed assertion instead of an
  // endless loop.
  while (!bot.TickStart() && frames < 120) {
    Step();
    ++frames;
  }
  ASSERT_TRUE(bot.started()) << "not started after " << frames << " frames";
  EXPECT_EQ(main->GameState, Game::GamePlaying);
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Playing, Panel::Joy));
  if (c.expectedChoice == AutoplayGestures::Start::ScreenDrag) {
    EXPECT_FALSE(panels.age->sceneObject().activeSelf()) << "the drag needs the age notice closed";
  }

  // Pause and resume by the panels' buttons.
  float pausedScale = 1;
  // Samples the clock only while the pause panel is up. The variable begins at 1, so a pause that
  // is never seen fails the 0.001 check.
  for (int i = 0; i < 200 && !bot.TickPauseResume(20); ++i) {
    Step();
    if (bot.pauseSeen() && Shown(Panel::Pause)) pausedScale = world.clock().timeScale();
  }
  EXPECT_FLOAT_EQ(pausedScale, 0.001f);
  EXPECT_FLOAT_EQ(world.clock().timeScale(), 1.0f);
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Playing));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, BotStarts,
    testing::Values(
        BotCase{"AutoDragsWhenVerified", AutoplayGestures::Start::Auto, RealNameMode::Verified,
                AutoplayGestures::Start::ScreenDrag},
        BotCase{"AutoTapsTheButtonOtherwise", AutoplayGestures::Start::Auto, RealNameMode::Unverified,
                AutoplayGestures::Start::Button},
        BotCase{"JoystickArea", AutoplayGestures::Start::JoyDrag, RealNameMode::Unverified,
                AutoplayGestures::Start::JoyDrag}),
    [](const testing::TestParamInfo<BotCase>& info) { return std::string(info.param.name); });
