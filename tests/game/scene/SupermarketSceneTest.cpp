// The panels in the game's own scene, played through input as the bot plays them: all
// three start gestures, a pause and a restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/flow/MainCanvas.h"
#include "game/scene/SupermarketScene.h"
#include "game/ui/AutoplayGestures.h"
#include "game/ui/PanelController.h"
#include "game/ui/PersonalInformationQuery.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/LocalKit.h"

using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::PanelController;

// Runs the same session once for each start gesture, with a new world and log every time.
class InTheSupermarket : public testing::TestWithParam<AutoplayGestures::Start> {
 protected:
  void SetUp() override {
    auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
    ASSERT_TRUE(load) << load.error;
    kit::LocalKitOptions o;
    // The real name check must already be set to succeed when the scene loads; the test later
    // looks for its result in the log.
    o.realName = kit::RealNameMode::Verified;
    kit::Kit::Install(world, std::make_shared<kit::LocalKit>(o));
    world.Service<engine::Input>();
    world.Service<engine::UiSystem>();
    world.Service<engine::TweenSystem>();
    SupermarketScene::Register(world, std::make_shared<Velmora::Orvel::GoodsCatalogue>(std::move(*load.catalogue)));
    world.LoadScene(SupermarketScene::kName);
  }

  // Looked up on each call, since a restart reloads the scene and a stored pointer would refer to
  // the old canvas.
  MainCanvas* main() { return world.FindObjectOfType<MainCanvas>(); }
  bool Shown(Panel id) {
    // Without a controller or a panel the answer is simply false, so the checks fail rather than
    // crash.
    auto* p = PanelController::instance() ? PanelController::instance()->GetPanel(id) : nullptr;
    return p && p->IsShow();
  }

  // Declared before the world, so it is capturing when the world is constructed and is destroyed
  // after it.
  engine::LogCapture log;
  engine::World world;
};

TEST_P(InTheSupermarket, StartPauseResumeAndRestart) {
  AutoplayGestures bot(world, GetParam(), true);
  // The bot acts before each step, so its input is there for that frame. It has 120 frames, two
  // seconds, to get the game started.
  for (int i = 0; i < 120 && !bot.TickStart(); ++i) world.Step(1.0 / 60);
  ASSERT_TRUE(bot.started()) << AutoplayGestures::StartName(GetParam());
  EXPECT_EQ(main()->GameState, Game::GamePlaying);
  EXPECT_TRUE(Shown(Panel::Playing));

  for (int i = 0; i < 200 && !bot.TickPauseResume(10); ++i) world.Step(1.0 / 60);
  // Without this the checks below would also pass if the game had never paused, as they describe
  // the same state as before the pause.
  EXPECT_TRUE(bot.pauseSeen());
  EXPECT_FLOAT_EQ(world.clock().timeScale(), 1.0f);
  EXPECT_TRUE(Shown(Panel::Playing));
  EXPECT_FALSE(Shown(Panel::Pause));
  EXPECT_TRUE(log.Contains("get device Verified onSuc isRealNameVerified:True---isAdult:True"));

  const auto loads = world.sceneLoadCount();
  main()->RestartGame();
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  // Compared with the count taken just before, so that a restart which loads the scene twice fails
  // as well.
  EXPECT_EQ(world.sceneLoadCount(), loads + 1);
  EXPECT_TRUE(Shown(Panel::Main));
  EXPECT_FALSE(PersonalInformationQuery::ins->ISRealName) << "a new scene asks the kit again";
}

INSTANTIATE_TEST_SUITE_P(Panels, InTheSupermarket,
                         testing::Values(AutoplayGestures::Start::Button, AutoplayGestures::Start::ScreenDrag,
                                         AutoplayGestures::Start::JoyDrag),
                         [](const testing::TestParamInfo<AutoplayGestures::Start>& info) {
                           // Puts the gesture's name in the test name in place of an index, so the
                           // name must be unique and valid in a test name.
                           return std::string(AutoplayGestures::StartName(info.param));
                         });
