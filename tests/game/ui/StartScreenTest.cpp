/*
 * Plays the start screen in the whole game scene and checks what begins a round and what leaves it
 * waiting. A table of cases tries a button tap, a screen drag and a joystick drag against the
 * kit's real-name answer and the age notice. The other tests follow the notice across restarts,
 * the pace of the countdown and the texts of the personal-information card. Starting comes first
 * each time, then a few frames for the kit to answer, then the gesture; the outcome is read from
 * the shown panels, the game state and the countdown's handle.
 */
#include <gmock/gmock.h>

#include "GameSceneFixture.h"

using kit::RealNameMode;
using testing::ElementsAre;

namespace {

enum class Gesture { Button, ScreenDrag, JoyDrag };

// One row of the table: realName is the answer the kit gives, closeAge taps the notice away before
// the gesture, and starts is the expected outcome.
struct StartCase {
  // Becomes part of the test's name, so it must be unique and hold only characters GoogleTest
  // accepts there.
  const char* name;
  Gesture gesture;
  RealNameMode realName;
  bool closeAge;
  bool starts;
};

}  // namespace

class StartGestures : public GameSceneFixture, public testing::WithParamInterface<StartCase> {};

TEST_P(StartGestures, StartOnlyWhenTheGestureIsAllowed) {
  const StartCase& c = GetParam();
  Start(c.realName, 1);
  Step(3);  // the start screen is up and the kit has answered
  ASSERT_THAT(ShownPanels(), ElementsAre(Panel::Main, Panel::Joy));
  ASSERT_EQ(main->GameState, Game::GameStart);
  // A failed query must read like an unverified player: only Verified gives true.
  ASSERT_EQ(PersonalInformationQuery::ins->ISRealName, c.realName == RealNameMode::Verified);
  if (c.closeAge) {
    Tap(AgeClose());
    ASSERT_FALSE(panels.age->sceneObject().activeSelf());
  }

  switch (c.gesture) {
    case Gesture::Button: Tap(StartButton()); break;
    case Gesture::ScreenDrag: Drag(OpenScreen(), {OpenScreen().x + 150, OpenScreen().y}); break;
    case Gesture::JoyDrag: Drag(JoyArea(), {JoyArea().x + 100, JoyArea().y + 40}); break;
  }

  // A refused gesture must leave no trace: same panels, same state, and a handle of 0, which
  // stands for no countdown.
  if (!c.starts) {
    EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Main, Panel::Joy));
    EXPECT_EQ(main->GameState, Game::GameStart);
    EXPECT_EQ(main->countDownRoutine(), 0u);
    return;
  }
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Playing, Panel::Joy));
  EXPECT_EQ(main->GameState, Game::GamePlaying);
  EXPECT_NE(main->countDownRoutine(), 0u);
  // Full time minus time left is the time already run. A restart by a later movement would refill
  // CountDownTime and shrink that difference.
  if (c.gesture == Gesture::ScreenDrag) {
    // Started at the drag's first movement and not restarted by the movements after it,
    // which no longer reach the hidden start screen.
    EXPECT_GT(main->countDownTime - main->CountDownTime, 4 * kFrame);
  }
}

// Each blocked drag has a single obstacle: the unverified and failing rows close the notice first,
// while the age row is verified. The button and joystick rows keep both obstacles and must start
// all the same.
INSTANTIATE_TEST_SUITE_P(
    Panels, StartGestures,
    testing::Values(StartCase{"ButtonIgnoresRealNameAndAge", Gesture::Button, RealNameMode::Unverified, false, true},
                    StartCase{"DragNeedsRealName", Gesture::ScreenDrag, RealNameMode::Unverified, true, false},
                    StartCase{"DragBlockedWhileAgeIsOpen", Gesture::ScreenDrag, RealNameMode::Verified, false, false},
                    StartCase{"DragStartsWhenVerifiedAndAgeClosed", Gesture::ScreenDrag, RealNameMode::Verified, true,
                              true},
                    StartCase{"DragFailsWhileTheQueryFails", Gesture::ScreenDrag, RealNameMode::Fail, true, false},
                    StartCase{"JoyAreaIgnoresRealNameAndAge", Gesture::JoyDrag, RealNameMode::Unverified, false, true}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

class StartScreen : public GameSceneFixture {};

TEST_F(StartScreen, AgeNoticeShowsOncePerRunNotAfterARestart) {
  Start(RealNameMode::Verified, 1);
  Step(3);
  EXPECT_TRUE(panels.age->sceneObject().activeSelf());
  for (int restart = 0; restart < 2; ++restart) {
    main->RestartGame();
    Step(3);
    EXPECT_FALSE(panels.age->sceneObject().activeSelf()) << restart;
  }
  // Closed, it no longer holds back a verified player's drag.
  Drag(OpenScreen(), {OpenScreen().x + 150, OpenScreen().y});
  // AgeClose() is never tapped here, so play can begin only because the restarts left the notice
  // shut.
  EXPECT_EQ(main->GameState, Game::GamePlaying);
}

TEST_F(StartScreen, StartButtonRunsExactlyOneCountdownFromTheFullTime) {
  Start();
  Step(2);
  Tap(StartButton());  // the click lands in its last frame, and the countdown takes its first frame
  const auto countdown = main->countDownRoutine();
  ASSERT_NE(countdown, 0u);
  // countDownTime is the full length and CountDownTime what is left of it.
  EXPECT_NEAR(main->CountDownTime, main->countDownTime - kFrame, 1e-4);
  Step(60);
  // One countdown, one frame's time a frame: a second one would have doubled the pace.
  EXPECT_NEAR(main->CountDownTime, main->countDownTime - 61 * kFrame, 1e-3);
  // An unchanged handle shows that the routine begun by the tap is still the one running.
  EXPECT_EQ(main->countDownRoutine(), countdown);
}

TEST_F(StartScreen, GesturesAfterTheStartChangeNothing) {
  Start(RealNameMode::Verified, 1);
  Step(2);
  Tap(StartButton());
  // Kept for comparison: a second start would put another routine, with another handle, in its
  // place.
  const auto countdown = main->countDownRoutine();
  Step(30);
  Drag(JoyArea(), {JoyArea().x + 100, JoyArea().y});  // the joystick is still there during play
  EXPECT_EQ(main->countDownRoutine(), countdown) << "the hide hook ran again";
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Playing, Panel::Joy));
}

TEST_F(StartScreen, PersonalInformationCardShowsTheKitsAnswers) {
  Start(RealNameMode::Unverified, 3);
  Step(2);
  auto* page = PersonalInformationQuery::ins.get();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->RealNameState->text, "未实名");
  EXPECT_EQ(page->UserDID->text, "") << "the kit has not started yet";
  EXPECT_EQ(page->DownloadTheChannels->text, GamePanels::kChannel);
  EXPECT_FALSE(page->VersionNumber->text.empty());
  Step(3);
  EXPECT_EQ(page->UserDID->text, MainCanvas::DID);
  // Without this check, two empty strings would satisfy the comparison above.
  EXPECT_FALSE(MainCanvas::DID.empty());
  EXPECT_EQ(panels.sdk->DID->text, MainCanvas::DID);
}
