#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/RunRecorder.h"
#include "app/ScoreProbe.h"
#include "engine/core/World.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/scene/SupermarketScene.h"

using testing::ElementsAre;

namespace {

// The scene as the app loads it: with the probe that hears the final score.
class RecorderFixture : public testing::Test {
 protected:
  void SetUp() override {
    auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
    ASSERT_TRUE(load.ok()) << load.error;
    auto catalogue = std::make_shared<Velmora::Orvel::GoodsCatalogue>(*load.catalogue);
    world.RegisterScene("s", [this, catalogue](engine::World& w) {
      SupermarketScene::Build(w, *catalogue);
      w.CreateObject("ScoreProbe")->AddComponent<ScoreProbe>()->onScore = [this](int s) { recorder.NoteScore(s); };
    });
    world.LoadScene("s");
  }
  void Frame() {
    world.Step(1.0 / 60);
    recorder.Observe();
  }
  nlohmann::json Summary() { return nlohmann::json::parse(recorder.SummaryJson({})); }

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
  EXPECT_DOUBLE_EQ(*recorder.endPanelShownAt(), world.clock().time());
  const auto s = Summary();
  EXPECT_EQ(s["score"], 120);
  EXPECT_THAT(s["panelsAtExit"].get<std::vector<std::string>>(), ElementsAre("End"));
}

TEST_F(RecorderFixture, RestartRecordsTheFreshStartStateAgain) {
  Frame();
  world.Find("Canvas")->GetComponent<MainCanvas>()->GameState = Game::GamePlaying;
  Frame();
  world.Find("Canvas")->GetComponent<MainCanvas>()->RestartGame();  // between frames: at once
  Frame();
  const auto summary = Summary();
  std::vector<std::string> states;
  for (const auto& c : summary["states"]) states.push_back(c["state"]);
  EXPECT_THAT(states, ElementsAre("GameStart", "GamePlaying", "GameStart"));
  EXPECT_TRUE(summary["score"].is_null());
}

}  // namespace
