// The store as the game loads it: its navigation mesh, the waypoint groups laid on it and
// the computer shoppers that walk them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/flow/MainCanvas.h"
#include "game/scene/SupermarketScene.h"
#include "game/shopping/DrawAILine.h"
#include "game/shopping/PlayerController.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

class StoreNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
    ASSERT_TRUE(load.ok()) << load.error;
    auto catalogue = std::make_shared<Velmora::Orvel::GoodsCatalogue>(*load.catalogue);
    world.RegisterScene("s", [catalogue](engine::World& w) { SupermarketScene::Build(w, *catalogue); });
    world.LoadScene("s");
  }
  std::vector<PlayerController*> Computers() {
    std::vector<PlayerController*> out;
    for (auto* pc : world.FindObjectsOfType<PlayerController>())
      if (pc->playerIndex != 0) out.push_back(pc);
    return out;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }

  engine::World world;
  engine::NavMesh& nav = world.Service<engine::NavMesh>();
};

TEST_F(StoreNavigationTest, RoutesLieOnTheMeshAndShoppersHaveTheirOwnLookAndCart) {
  ASSERT_TRUE(nav.built());
  auto* wayFinding = world.Find("AI way-finding");
  ASSERT_NE(wayFinding, nullptr);
  EXPECT_GE(wayFinding->childCount(), 6u);
  int inactive = 0, empty = 0;
  for (auto* group : wayFinding->children()) {
    SCOPED_TRACE(group->name());
    EXPECT_NE(group->GetComponent<DrawAILine>(), nullptr);
    inactive += !group->activeSelf();
    empty += group->childCount() == 0;
    // Every point stands on the floor a cart can reach: not in a shelf, nor beyond reach.
    for (auto* point : group->children()) {
      const Vec3 p = point->transform().position();
      const auto on = nav.SamplePosition(p, 1.0f);
      ASSERT_TRUE(on) << point->name();
      EXPECT_LT(glm::distance(Vec3(on->x, p.y, on->z), p), 0.35f) << point->name();
    }
  }
  EXPECT_GE(inactive, 1);
  EXPECT_GE(empty, 1);

  const auto computers = Computers();
  ASSERT_GE(computers.size(), 4u);
  std::set<std::string> stacks;
  std::set<std::string> looks;
  for (auto* pc : computers) {
    SCOPED_TRACE(pc->sceneObject().name());
    ASSERT_NE(pc->sceneObject().GetComponent<engine::NavAgent>(), nullptr);
    EXPECT_GT(pc->AISpeed, 0.0f);
    EXPECT_GT(pc->RandomWalkTime, 0.0f);
    ASSERT_TRUE(pc->TempPlayerCartHinge);
    EXPECT_EQ(pc->TempPlayerCartHinge->parent()->name(), "CartSaveGoods");
    stacks.insert(pc->TempPlayerCartHinge->name());
    // The shirt: the torso's model (its outfit), or without one the colour it wears.
    auto* hips = pc->sceneObject().FindDescendant("Hips");
    ASSERT_NE(hips, nullptr);
    const auto* torso = hips->GetComponent<engine::MeshRenderer>();
    const auto c = torso->color;
    looks.insert(torso->model.empty() ? std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b) : torso->model);
  }
  EXPECT_EQ(stacks, (std::set<std::string>{"Player_1", "Player_2", "Player_3", "Player_4"}));
  EXPECT_EQ(looks.size(), computers.size());
}

// No avoidance spares the player: a computer shopper walking its route into the player's
// cart shoves it through the physics, and says so.
TEST_F(StoreNavigationTest, AComputerShopperBumpsIntoThePlayerOnItsWay) {
  engine::LogCapture log;
  auto computers = Computers();
  ASSERT_FALSE(computers.empty());
  PlayerController* walker = computers.front();
  // Everyone else stays where they are; the player stands on the walker's way up its aisle.
  for (auto* pc : computers)
    if (pc != walker) pc->sceneObject().SetActive(false);
  auto* player = world.Find("Player");
  Frames(2);  // past the start screen's own setting of the state
  const Vec3 from = walker->transform().position();
  world.Find("Canvas")->GetComponent<MainCanvas>()->GameState = Game::GamePlaying;
  Frames(60);
  ASSERT_GT(glm::distance(walker->transform().position(), from), 2.0f);
  const Vec3 heading = walker->sceneObject().GetComponent<engine::NavAgent>()->velocity();
  ASSERT_GT(glm::length(heading), 1.0f);
  const Vec3 ahead = walker->transform().position() + glm::normalize(Vec3(heading.x, 0, heading.z)) * 4.0f;
  player->transform().SetPosition({ahead.x, 0, ahead.z});
  Frames(1);
  const Vec3 placed = player->transform().position();
  for (int i = 0; i < 180 && log.Count("玩家被撞") == 0; ++i) Frames(1);
  EXPECT_GT(log.Count("玩家被撞"), 0);
  Frames(30);
  EXPECT_GT(glm::distance(player->transform().position(), placed), 0.2f);
}

}  // namespace
