// Every screen on a phone held upright and on the wide screen: what is shown lies inside
// the screen, buttons are big enough for a finger and texts big enough to read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/ui/GeneralUI.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/SDKDistribute.h"

namespace {

// Width and height as given to the world's screen; ExpectFits measures against the same pair.
struct ScreenSize {
  int width, height;
};

// Builds the path from the root down by putting each parent in front: an object B under A reads
// "A/B". Failure messages use it, since a bare name may occur on several panels.
std::string NameOf(const engine::SceneObject& o) {
  std::string path = o.name();
  for (auto* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace

class UprightLayout : public GameSceneFixture, public testing::WithParamInterface<ScreenSize> {
 protected:
  // The size is set before the scene starts, so the panels are built for the tested screen. The
  // frames after it let layout and kit settle before anything is measured.
  void SetUp() override {
    world.screen().SetSize(GetParam().width, GetParam().height);
    Start(kit::RealNameMode::Unverified, 2, true, true);
    Step(3);
  }

  // The button must exist and carry a RectTransform; neither is checked here.
  engine::Vec2 Centre(const engine::Button* b) {
    const auto r = b->sceneObject().GetComponent<engine::RectTransform>()->WorldRect();
    return {r.centerX(), r.centerY()};
  }

  // Checks what is shown now, under the name of the screen.
  void ExpectFits(const std::string& screen) {
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    // Returns the rectangle so the button loop can go on to test its size. It uses EXPECT because
    // ASSERT cannot be used in a function that returns a value, and so one run reports every
    // misfit.
    auto inside = [&](const engine::SceneObject& o) {
      const auto r = o.GetComponent<engine::RectTransform>()->WorldRect();
      // Half a pixel of slack absorbs rounding: on a 390 wide screen a right edge at 390.5 passes
      // and one at 391 fails.
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= w + 0.5f && r.yMax() <= h + 0.5f)
          << screen << ": " << NameOf(o) << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
      return r;
    };
    // Images without a RectTransform are skipped, because inside() uses the component unchecked.
    for (auto* image : world.FindObjectsOfType<engine::Image>())
      if (image->sceneObject().GetComponent<engine::RectTransform>()) inside(image->sceneObject());
    for (auto* button : world.FindObjectsOfType<engine::Button>()) {
      const auto r = inside(button->sceneObject());
      // The shorter side decides: a button of 200x29 fails although it is wide.
      EXPECT_GE(std::fmin(r.width, r.height), 30) << screen << ": " << NameOf(button->sceneObject()) << " is too small to tap";
    }
    // Every text drawn, in screen pixels.
    for (const auto& cmd : world.Service<engine::UiSystem>().BuildDrawList().commands) {
      // Commands without text have no font size worth judging.
      if (cmd.text.empty()) continue;
      EXPECT_GE(cmd.fontSize, 10) << screen << ": \"" << cmd.text << "\" is too small to read";
    }
  }
};

TEST_P(UprightLayout, StartScreenAndItsCardsFit) {
  ExpectFits("start with the age notice");
  const auto area = RectAt("PanelJoy");
  for (const char* path : {"PanelStart/ButtonStart", "PanelStart/Age"}) {
    const auto r = RectAt(path);
    // Being clear on one axis is enough. If the area ended at x 200 and y 300, a button starting
    // at x 100 would pass only from y 300 upwards. Clearing it to the left or below does not
    // count.
    EXPECT_TRUE(r.x >= area.xMax() || r.y >= area.yMax()) << path << " lies under the joystick's area";
  }
  Tap(CentreAt("PanelStart/InfoButton"));
  ExpectFits("personal information");
}

// The taps form one walk, each aimed at a button that the step before has left on show. Reordering
// them would tap buttons of pages that are not open.
TEST_P(UprightLayout, SettingsPagesAndKitPagesFit) {
  auto* setting = canvas.settings.setting;
  Tap(Centre(canvas.settings.startGear));
  ASSERT_TRUE(setting->GameSetting->activeInHierarchy());
  ExpectFits("game settings");
  Tap(Centre(setting->PrivateButton.get()));
  ExpectFits("privacy settings");
  Tap(Centre(setting->SettingButton.get()));
  Tap(Centre(setting->PersonalDetails.get()));
  ExpectFits("personal information page");
  Tap(Centre(canvas.settings.infoBack));
  Tap(Centre(canvas.settings.general->InButton.get()));
  ASSERT_TRUE(canvas.settings.general->Details->activeInHierarchy());
  ExpectFits("how to play");
  Tap(Centre(canvas.settings.general->OutButton.get()));
  // The kit's pages are requested by group and item name instead of a tap, and get two frames to
  // appear before they are measured.
  SDKDistribute::HandleItemClick("game_settings", "open_privacy_protocol");
  Step(2);
  ExpectFits("privacy agreement");
  SDKDistribute::HandleItemClick("real_name_system", "real_name_authentication");
  Step(2);
  ExpectFits("real-name authentication");
}

TEST_P(UprightLayout, PlayingPauseAndEndFit) {
  Tap(AgeClose());
  Tap(StartButton());  // the joystick's area must not take this tap
  Step(2);
  // Stops here if play did not begin; otherwise the wrong screen would be measured under this
  // name.
  ASSERT_TRUE(Shown(Panel::Playing));
  ExpectFits("playing");
  Tap(Centre(panels.playing->btn_pause.get()));
  ExpectFits("pause");
  Tap(Centre(panels.pause->btn_resume.get()));
  // A score of 120 is enough to end the round. The game is resumed first, so the event reaches a
  // running round.
  Velmora::common::GlobalEventHandler::TriggerEvent(
      Velmora::common::GlobalEvt::AddScore,
      std::make_shared<Velmora::Orvel::Scripts::EventMessage>(std::int32_t{120}));
  Step(3);
  ASSERT_TRUE(Shown(Panel::End));
  ExpectFits("end");
}

// Two upright phones and one wide screen; the names come out as "390x844", with a letter between
// the numbers because GoogleTest allows no punctuation such as a dash.
INSTANTIATE_TEST_SUITE_P(Screens, UprightLayout,
                         testing::Values(ScreenSize{390, 844}, ScreenSize{405, 720}, ScreenSize{1280, 720}),
                         [](const testing::TestParamInfo<ScreenSize>& i) {
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });
