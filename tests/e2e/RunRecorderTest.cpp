/*
 * Builds the real supermarket scene in a World and checks what RunRecorder reports about it:
 * panels, score, game states and the truck's load. The fixture registers a scene builder that
 * makes the shop, adds a ScoreProbe feeding the recorder, and then hands the finished world to
 * SceneBuilt. Tests push the game along with events or direct calls and advance it through Frame,
 * which steps the world first and observes it afterwards. Results are read from the recorder's
 * accessors or from its parsed JSON summary.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/record/RunRecorder.h"
#include "app/record/ScoreProbe.h"
#include "engine/core/World.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/loading/Truck.h"
#include "game/scene/SupermarketScene.h"
#include "game/shopping/GoodsItemController.h"
#include "engine/physics/BoxCollider.h"

using testing::ElementsAre;

namespace {

// The scene as the app loads it: with the probe that hears the final score.
class RecorderFixture : public testing::Test {
 protected:
  void SetUp() override {
    auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
    ASSERT_TRUE(load.ok()) << load.error;
    // The builder lambda holds a share of the catalogue, so the goods are still there if the scene
    // is built after SetUp has returned.
    auto catalogue = std::make_shared<Velmora::Orvel::GoodsCatalogue>(*load.catalogue);
    world.RegisterScene("s", [this, catalogue](engine::World& w) {
      SupermarketScene::Build(w, *catalogue);
      w.CreateObject("ScoreProbe")->AddComponent<ScoreProbe>()->onScore = [this](int s) { recorder.NoteScore(s); };
      recorder.SceneBuilt(w);
    });
    world.LoadScene("s");
  }
  void Frame() {
    // The step comes first, so the recorder looks at the state this frame produced.
    world.Step(1.0 / 60);
    recorder.Observe();
  }
  nlohmann::json Summary() { return nlohmann::json::parse(recorder.SummaryJson({})); }

  // Declared before the recorder, which is constructed from it; members are destroyed in reverse,
  // so the recorder goes first.
  engine::World world;
  RunRecorder recorder{world};
};

TEST_F(RecorderFixture, EndPanelWithItsScoreIsWhatTheSummaryReports) {
  EXPECT_TRUE(recorder.Observe());  // the first look counts as a change
  Frame();
  EXPECT_THAT(recorder.shownPanels(), ElementsAre("Main", "Joy"));
  EXPECT_FALSE(recorder.endPanelShownAt());
  Velmora::common::GlobalEventHandler::TriggerEvent(
      Velmora::common::GlobalEvt::AddScore, std::make_shared<Velmora::Orvel::Scripts::EventMessage>(120));
  Frame();
  Frame();
  EXPECT_THAT(recorder.shownPanels(), ElementsAre("End"));
  ASSERT_TRUE(recorder.endPanelShownAt());
  // No step has run since the last Observe, so the expected time is that of the second frame after
  // the score event, 1/60 s later than the first.
  EXPECT_DOUBLE_EQ(*recorder.endPanelShownAt(), world.clock().time());
  const auto s = Summary();
  EXPECT_EQ(s["score"], 120);
  EXPECT_THAT(s["panelsAtExit"].get<std::vector<std::string>>(), ElementsAre("End"));
}

TEST_F(RecorderFixture, RestartRecordsTheFreshStartStateAgain) {
  Frame();
  world.Find("Canvas")->GetComponent<MainCanvas>()->SetGameState(Game::GamePlaying);
  Frame();
  world.Find("Canvas")->GetComponent<MainCanvas>()->RestartGame();  // between frames: at once
  Frame();
  const auto summary = Summary();
  std::vector<std::string> states;
  for (const auto& c : summary["states"]) states.push_back(c["state"]);
  EXPECT_THAT(states, ElementsAre("GameStart", "GamePlaying", "GameStart"));
  // The restarted game has not ended, so there is no score to report, and null keeps that apart
  // from a score of 0.
  EXPECT_TRUE(summary["score"].is_null());
}

TEST_F(RecorderFixture, TheTrucksRecordIsCheckedAgainstWhereTheGoodsReallyAre) {
  Frame();
  auto* truck = world.FindObjectOfType<Velmora::Orvel::Scripts::Truck>();
  ASSERT_NE(truck, nullptr);
  auto config = SupermarketScene::goodsConfig(world);
  // One goods item resting in the cargo volume, recorded by the volume itself ...
  auto* inside = world.Instantiate(*config->configs[1].prefab);
  auto* volume = truck->_carrier->sceneObject().GetComponent<engine::BoxCollider>();
  // The centre is given in the volume's own space; TransformPoint turns it into a world position,
  // so the item lands inside wherever the truck stands.
  inside->transform().SetPosition(volume->transform().TransformPoint(volume->center));
  inside->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  // ... and one far away that a faulty record would count.
  auto* outside = world.Instantiate(*config->configs[2].prefab);
  outside->transform().SetPosition({0, 0.3f, 30});
  outside->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  Frame();
  // The volume must have recorded the first item by itself before the false entry is added by
  // hand.
  ASSERT_EQ(truck->items.size(), 1u);
  truck->items.emplace_back(outside);
  Velmora::common::GlobalEventHandler::TriggerEvent(Velmora::common::GlobalEvt::GameTransportEnd);
  Frame();
  Frame();
  const auto t = Summary()["truck"];
  // Two entries are recorded, but one item really lies in the cargo volume. The reward must
  // therefore be that of the inside item alone, and the outside one must appear as the single
  // mismatch.
  EXPECT_EQ(t["items"], 2);
  EXPECT_EQ(t["truth"], 1);
  EXPECT_FALSE(t["sameGoods"].get<bool>());
  EXPECT_EQ(t["reward"], inside->GetComponent<GoodsItemController>()->Reward());
  ASSERT_EQ(t["mismatch"].size(), 1u);
  EXPECT_THAT(t["mismatch"][0].get<std::string>(), testing::HasSubstr("recorded, outside"));
  EXPECT_TRUE(t["loadingEnded"].get<bool>());
}

}  // namespace
