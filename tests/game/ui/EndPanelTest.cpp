/*
 * Tests the end panel through the path a real game takes: a score is raised as a global event, the
 * panel opens with its text, and the summary below it counts goods and keeps the best score.
 * GameSceneFixture supplies the scene, the taps and the log, and each scene test calls Start
 * before it raises anything. The last test needs no scene and checks only how event data becomes
 * text.
 */
#include <gmock/gmock.h>

#include <any>
#include <cstdint>

#include "GameSceneFixture.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/loading/Truck.h"
#include "game/ui/EndSummary.h"

using testing::ElementsAre;
using Velmora::common::GlobalEventHandler;
using Velmora::common::GlobalEvt;
using Velmora::Orvel::Scripts::EventMessage;
using Velmora::Orvel::Scripts::PanelEnd;

class EndPanel : public GameSceneFixture {
 protected:
  // The payload is a std::any, which remembers the exact type put in. That is why the callers
  // write std::int32_t{...} rather than leave the type to chance.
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
  // No start tap comes first here, so the panel must open from the start screen too.
  RaiseScore(std::any{});
  EXPECT_EQ(panels.end->Score->text, "");
  EXPECT_THAT(ShownPanels(), ElementsAre(Panel::End));
}

TEST_F(EndPanel, BothButtonsStartANewGame) {
  for (const char* path : {"PanelEnd/Card/Continue", "PanelEnd/Card/Restart"}) {
    Start();
    Step(2);
    RaiseScore(std::int32_t{7});
    const auto loads = world.sceneLoadCount();
    Tap(CentreAt(path));
    // Compared with the count taken just before the tap, so a button that loads the scene twice
    // fails as well.
    EXPECT_EQ(world.sceneLoadCount(), loads + 1) << path;
    Step(2);
    EXPECT_THAT(ShownPanels(), ElementsAre(Panel::Main, Panel::Joy));
    EXPECT_EQ(panels.end->Score->text, "") << "the reloaded panel starts empty";
  }
}

TEST_F(EndPanel, SummaryCountsTheCartTheTruckAndTheLost) {
  Start();
  Step(2);
  // Three goods gathered from the cart; the truck holds two of them and a crate that is
  // no goods.
  std::vector<engine::SceneObject*> goods;
  for (int i = 0; i < 3; ++i) {
    goods.push_back(world.CreateObject("goods"));
    main->ItemList.emplace_back(goods.back()->AddComponent<GoodsItemController>());
  }
  auto* truck = world.CreateObject("truck")->AddComponent<Velmora::Orvel::Scripts::Truck>();
  // Items 0 and 2 are in the truck, so of three collected goods two are loaded and 3 - 2 = 1 is
  // lost. Counting the crate would give 3 loaded and none lost.
  truck->items = {goods[0], goods[2], world.CreateObject("crate")};
  main->truck = truck;
  RaiseScore(std::int32_t{120});
  auto* summary = panels.end->sceneObject().GetComponentInChildren<EndSummary>();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->Collected->text, "购物车收集  3 件");
  EXPECT_EQ(summary->Loaded->text, "装上卡车  2 件");
  EXPECT_EQ(summary->Lost->text, "途中掉落  1 件");
  EXPECT_EQ(summary->Best->text, "最高分  120");
}

TEST_F(EndPanel, BestScoreIsTheHighestSinceTheProgramStartedAcrossRestarts) {
  Start();
  // Looks the summary up on every call, because a restart reloads the scene and a pointer kept
  // from before would be stale.
  auto bestText = [this] { return panels.end->sceneObject().GetComponentInChildren<EndSummary>()->Best->text; };
  // A score without a number leaves the best unknown.
  Step(2);
  RaiseScore(std::any{});
  EXPECT_EQ(bestText(), "最高分  —");
  // After 120, the lower 80 must leave the best alone and 150 must raise it. Each round restarts
  // first, so the value has to survive a scene reload.
  for (auto [score, best] : {std::pair{120, "最高分  120"}, {80, "最高分  120"}, {150, "最高分  150"}}) {
    main->RestartGame();
    Step(2);
    RaiseScore(std::int32_t{score});
    EXPECT_EQ(bestText(), best) << score;
  }
  // Memory only: another run of the program (another world) starts without one.
  engine::World other;
  EXPECT_FALSE(EndSummary::BestScore.In(other).has_value());
}

TEST(PanelEndData, TextFormOfTheData) {
  auto msg = [](std::any d) { return std::make_shared<EventMessage>(std::move(d)); };
  EXPECT_EQ(PanelEnd::DataText(nullptr), "");
  EXPECT_EQ(PanelEnd::DataText(msg({})), "");
  EXPECT_EQ(PanelEnd::DataText(msg(std::int32_t{-5})), "-5");
  // Too large for 32 bits, whose signed maximum is 2147483647, so narrowing the value on the way
  // would show up here.
  EXPECT_EQ(PanelEnd::DataText(msg(std::int64_t{3000000000})), "3000000000");
  EXPECT_EQ(PanelEnd::DataText(msg(std::string("88"))), "88");
  // Capturing starts only now, so the warning found below can come from nothing but the vector, a
  // type with no text form.
  engine::LogCapture log;
  EXPECT_EQ(PanelEnd::DataText(msg(std::vector<int>{1})), "");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "结算分数的类型无法显示"));
}
