/*
 * Checks how the end panel reacts to a score event: it shows the score as text, replaces the other
 * panels and offers two buttons that reload the scene. Events travel through the global event hub,
 * so a test raises one and steps the scene before looking. The conversion from event data to text
 * is also tested by itself, without a scene.
 */
#include <gmock/gmock.h>

#include <any>
#include <cstdint>

#include "GameSceneFixture.h"
#include "game/framework/GlobalEventHandler.h"

using testing::ElementsAre;
using Velmora::common::GlobalEventHandler;
using Velmora::common::GlobalEvt;
using Velmora::Orvel::Scripts::EventMessage;
using Velmora::Orvel::Scripts::PanelEnd;

class EndPanel : public GameSceneFixture {
 protected:
  void RaiseScore(std::any data) {
    GlobalEventHandler::TriggerEvent(GlobalEvt::AddScore, std::make_shared<EventMessage>(std::move(data)));
    Step(2);  // the hub delivers in the frame after the raise
  }
};

TEST_F(EndPanel, ScoreOpensTheEndPanelAlone) {
  Start();
  Step(2);
  Tap(StartButton());
  RaiseScore(std::int32_t{120});
  EXPECT_EQ(panels.end->Score->text, "120");
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::End));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "120"));
}

TEST_F(EndPanel, EmptyDataGivesEmptyTextAndStillOpens) {
  Start();
  Step(2);
  RaiseScore(std::any{});
  EXPECT_EQ(panels.end->Score->text, "");
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::End));
}

TEST_F(EndPanel, BothButtonsStartANewGame) {
  // The two points are (510, 230) and (770, 230), mirrored about x = 640.
  for (engine::Vec2 button : {engine::Vec2{640 - 130, 400 - 240 + 70}, engine::Vec2{640 + 130, 400 - 240 + 70}}) {
    Start();
    Step(2);
    RaiseScore(std::int32_t{7});
    // Read just before the tap, so exactly one load must come from the button, whatever Start
    // loaded before.
    const auto loads = world.sceneLoadCount();
    Tap(button);
    EXPECT_EQ(world.sceneLoadCount(), loads + 1) << button.x;
    Step(2);
    EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Main, Panel::Joy));
    EXPECT_EQ(panels.end->Score->text, "") << "the reloaded panel starts empty";
  }
}

TEST(PanelEndData, TextFormOfTheData) {
  auto msg = [](std::any d) { return std::make_shared<EventMessage>(std::move(d)); };
  EXPECT_EQ(PanelEnd::DataText(nullptr), "");
  EXPECT_EQ(PanelEnd::DataText(msg({})), "");
  EXPECT_EQ(PanelEnd::DataText(msg(std::int32_t{-5})), "-5");
  // 3000000000 does not fit in 32 signed bits, so a conversion that narrows the value would show
  // here.
  EXPECT_EQ(PanelEnd::DataText(msg(std::int64_t{3000000000})), "3000000000");
  EXPECT_EQ(PanelEnd::DataText(msg(std::string("88"))), "88");
  // Created only now, so the warning it finds must come from the unsupported vector and not from
  // the conversions above.
  engine::LogCapture log;
  EXPECT_EQ(PanelEnd::DataText(msg(std::vector<int>{1})), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "结算分数的类型无法显示"));
}
