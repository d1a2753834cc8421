// The game's panels drawn offscreen: what a player sees is there, in the right colours.
// Set PANEL_SCREENS_DIR to keep the pictures, and PANEL_SCREENS_WINDOW=1 to draw them in a
// window (under a display or Xvfb) instead of offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameSceneFixture.h"
#include "engine/render/Display.h"
#include "engine/ui/Joystick.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/ui/SDKDistribute.h"
#include "game/ui/UiFactory.h"
#include "support/Png.h"

namespace {

using test_support::Png;

// (x, y) with the origin at the bottom-left, as the UI places things.
Png Load(const std::string& path) { return test_support::ReadPng(path, Png::Origin::Bottom); }

engine::UiRect RectOf(const engine::SceneObject& o) {
  return o.GetComponent<engine::RectTransform>()->WorldRect();
}

}  // namespace

class PanelScreens : public GameSceneFixture {
 protected:
  void SetUp() override {
    // The base comes first, because the display is opened on the world it prepares.
    GameSceneFixture::SetUp();
    engine::DisplayOptions o;
    const char* window = std::getenv("PANEL_SCREENS_WINDOW");
    // Only the exact value "1" opens a window; unset or anything else draws offscreen.
    o.offscreen = !(window && std::string(window) == "1");
    display_ = engine::Display::Open(world, o);
    // Skipping here also skips the test body, but TearDown still runs, with no display and an
    // empty path.
    if (!display_) GTEST_SKIP() << "no offscreen GL context can be made on this machine";
    const char* keep = std::getenv("PANEL_SCREENS_DIR");
    dir_ = keep ? std::filesystem::path(keep)
                : std::filesystem::temp_directory_path() / ("panel-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The display goes before the base fixture is torn down, as it was opened on that world.
    display_.reset();
    // Pictures in a directory chosen through the variable are kept; the temporary one is removed
    // with all it holds.
    if (!std::getenv("PANEL_SCREENS_DIR")) std::filesystem::remove_all(dir_);
    GameSceneFixture::TearDown();
  }
  Png Shot(const std::string& name) {
    const auto path = (dir_ / (name + ".png")).string();
    // A failed save does not stop the test here, and Load then returns whatever it can read,
    // possibly an empty picture.
    EXPECT_TRUE(display_->DrawAndSaveNow(path));
    return Load(path);
  }

  std::unique_ptr<engine::Display> display_;
  std::filesystem::path dir_;
};

TEST_F(PanelScreens, StartScreenShowsItsButtonAgeNoticeAndCard) {
  Start(kit::RealNameMode::Verified, 2, true, true);
  Step(30);
  auto png = Shot("start");
  ASSERT_EQ(png.width, 1280);
  const auto button = RectOf(panels.start->ButtonStart->sceneObject());
  EXPECT_TRUE(png.Near(static_cast<int>(button.x + 10), static_cast<int>(button.centerY()), UiFactory::Accent()));
  // The notice's card is drawn and carries dark text.
  const auto age = RectOf(panels.age->sceneObject());
  EXPECT_TRUE(png.Near(static_cast<int>(age.x + 6), static_cast<int>(age.y + 6), UiFactory::Card()));
  EXPECT_GT(png.Count(age, UiFactory::Ink(), 60), 200);
  // The personal-information card opens on request; it reads verified and its text is
  // drawn.
  EXPECT_FALSE(panels.info->RealNameState->sceneObject().activeInHierarchy());
  Tap(CentreAt("PanelStart/InfoButton"));
  Step(2);
  png = Shot("start-info");
  EXPECT_EQ(panels.info->RealNameState->text, "已经实名");
  EXPECT_GT(png.Count(RectOf(panels.info->RealNameState->sceneObject()), UiFactory::Ink(), 60), 30);
}

TEST_F(PanelScreens, PlayingPanelTurnsItsCountdownRed) {
  Start(kit::RealNameMode::Unverified, 2, true, true);
  Step(3);
  Tap(StartButton());
  Step(5);
  const auto clock = RectOf(panels.playing->txt_countDown->sceneObject());
  auto before = Shot("playing");
  EXPECT_GT(before.Count(clock, UiFactory::White(), 40), 100) << "the countdown is drawn in white";
  // Shortens the full time instead of stepping through a whole countdown; StartGame then begins
  // again from 5.
  main->countDownTime = 5;  // the next countdown starts in the warning
  main->StartGame();
  Step(20);
  auto after = Shot("playing-warning");
  EXPECT_GT(after.Count(clock, Velmora::Orvel::Scripts::PanelPlaying::WarningColor(), 40), 100);
}

TEST_F(PanelScreens, PauseEndAndKitScreensAreDrawn) {
  Start(kit::RealNameMode::Unverified, 2, true, true);
  Step(3);
  Tap(StartButton());
  // This is the point (1180, 660), near the top right corner, where the pause button is. The
  // literal assumes the 1280 by 720 layout.
  Tap({1280 - 100, 720 - 60});
  auto pause = Shot("pause");
  const auto resume = RectOf(panels.pause->btn_resume->sceneObject());
  EXPECT_TRUE(pause.Near(static_cast<int>(resume.x + 8), static_cast<int>(resume.centerY()), UiFactory::Accent()));

  Tap({640, 460});  // resume
  // Sends the score as an event rather than playing for it. The number is an explicit 32-bit
  // integer inside the message.
  Velmora::common::GlobalEventHandler::TriggerEvent(
      Velmora::common::GlobalEvt::AddScore,
      std::make_shared<Velmora::Orvel::Scripts::EventMessage>(std::int32_t{120}));
  Step(3);
  auto end = Shot("end");
  EXPECT_GT(end.Count(RectOf(panels.end->Score->sceneObject()), UiFactory::Accent(), 40), 300) << "the score 120";

  SDKDistribute::HandleItemClick("game_settings", "open_privacy_protocol");
  Step(2);
  auto privacy = Shot("privacy");
  // The centre may fall on the page's background or on a letter, so either colour passes, the ink
  // with a wider tolerance.
  EXPECT_TRUE(privacy.Near(640, 360, UiFactory::Card()) || privacy.Near(640, 360, UiFactory::Ink(), 60));

  SDKDistribute::HandleItemClick("real_name_system", "real_name_authentication");
  Step(2);
  auto auth = Shot("authentication");
  // Works out to (410, 210), left of and below the centre of the screen.
  EXPECT_TRUE(auth.Near(640 - 130 - 100, 360 - 210 + 60, UiFactory::Accent())) << "the confirm button";
}

TEST_F(PanelScreens, JoystickIsRoundAndItsAreaDrawsNothing) {
  Start(kit::RealNameMode::Unverified, 2, true, true);
  Step(3);
  Tap(StartButton());
  Step(2);
  const auto area = RectAt("PanelJoy");
  auto idle = Shot("joystick-idle");
  // Nothing marks the idle touch area: its pixels are those just outside it.
  const auto* inside = idle.At(static_cast<int>(area.xMax()) - 4, static_cast<int>(area.yMax()) - 4);
  const auto* outside = idle.At(static_cast<int>(area.xMax()) + 4, static_cast<int>(area.yMax()) - 4);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(inside[c], outside[c], 3) << c;

  input().TouchDown(0, CentreAt("PanelJoy"));
  Step(2);
  auto held = Shot("joystick-held");
  input().TouchUp(0);
  const auto ring = RectOf(panels.joystick->background->sceneObject());
  auto brightness = [&](float x, float y) {
    const auto* p = held.At(static_cast<int>(x), static_cast<int>(y));
    return p[0] + p[1] + p[2];
  };
  // The rim at the top is drawn, the square's corner beside it is not; the knob's middle
  // is the brightest.
  const float rimY = ring.yMax() - ring.height * 0.02f;
  EXPECT_GT(brightness(ring.centerX(), rimY), brightness(ring.x + ring.width * 0.06f, rimY) + 150);
  EXPECT_GT(brightness(ring.centerX(), ring.centerY()), brightness(ring.x + 4, ring.y + 4) + 300);
}
