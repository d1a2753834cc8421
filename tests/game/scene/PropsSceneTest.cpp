// The props scene played by its own bot through the input only, and the props the store
// places.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/legacy/EventStruct.h"
#include "game/loading/DeskUI.h"
#include "game/scene/DeskScoreBoard.h"
#include "game/scene/PropsScene.h"
#include "game/scene/PropsTour.h"
#include "game/scene/SupermarketScene.h"
#include "game/scene/TouchCounter.h"
#include "game/shopping/SettlementArea.h"
#include "game/shopping/TimelineControl.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/LocalKit.h"

namespace {

// Each test gets its own world, but the kit is installed through a static call and would outlive
// the test, so SetUp and TearDown must stay a pair.
class SceneTest : public testing::Test {
 protected:
  // The ASSERT ends SetUp when the catalogue cannot be loaded, and gtest then skips the test body,
  // so no test runs with a null catalogue.
  void SetUp() override {
    auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
    ASSERT_TRUE(load) << load.error;
    catalogue = std::make_shared<Velmora::Orvel::GoodsCatalogue>(std::move(*load.catalogue));
    localKit = std::make_shared<kit::LocalKit>();
    kit::Kit::Install(localKit);
    world.Service<engine::Input>();
    world.Service<engine::UiSystem>();
    world.Service<engine::TweenSystem>();
  }
  void TearDown() override { kit::Kit::Reset(); }
  // World position of a named object. Find's result is used unchecked, so the name must exist in
  // the loaded scene.
  engine::Vec3 At(const char* name) { return world.Find(name)->transform().position(); }

  std::shared_ptr<Velmora::Orvel::GoodsCatalogue> catalogue;
  std::shared_ptr<kit::LocalKit> localKit;
  engine::World world;
};

TEST_F(SceneTest, PropsSceneShowsEveryPropAtWorkWhenPlayedThroughTheInput) {
  auto c = catalogue;
  // The builder holds its own shared pointer to the catalogue, because it runs again when the
  // scene is reloaded by R further down.
  world.RegisterScene(PropsScene::kName, [c](engine::World& w) { PropsScene::Build(w, *c); });
  world.LoadScene(PropsScene::kName);
  const engine::Vec3 clownStart = At("Clown");
  const engine::Vec3 cameraStart = At("Main Camera");
  // Running maxima, since the clown comes down again and a look at the end would miss the jump.
  // The truck starts from -100 so that a position left of the origin still counts as progress.
  float clownHighest = 0, truckFarthest = -100, cameraMoved = 0;

  PropsTour tour(world);
  // At most 1800 frames, which is 30 seconds of play. The loop also ends when that limit is hit,
  // so the ASSERT after it tells a finished tour from one that got stuck.
  for (int f = 0; f < 60 * 30 && !tour.finished(); ++f) {
    // The bot acts before the step so that its input is in place for the frame about to run.
    tour.BeforeFrame();
    world.Step(1.0 / 60);
    clownHighest = std::max(clownHighest, At("Clown").y);
    truckFarthest = std::max(truckFarthest, At("Truck").x);
    cameraMoved = std::max(cameraMoved, glm::length(At("Main Camera") - cameraStart));
  }
  ASSERT_TRUE(tour.finished());

  auto* board = world.FindObjectOfType<DeskScoreBoard>();
  EXPECT_EQ(board->items, PropsScene::kDeskGoods);
  // The label says that checkout is complete with 12 items in total, so it checks the displayed
  // number as well as the board's own counter.
  EXPECT_THAT(board->label->text, testing::HasSubstr("结账完成，共 12 件"));
  auto* touches = world.FindObjectOfType<TouchCounter>();
  EXPECT_EQ(touches->downs, 1) << "taps on buttons are not counted";
  EXPECT_GT(touches->moves, 0);
  EXPECT_EQ(touches->ups, 1);

  EXPECT_GT(glm::length(At("Clown") - clownStart), 3.0f) << "it walked";
  EXPECT_GT(clownHighest, 0.3f) << "it jumped";
  EXPECT_GT(At("CrateUp").y, 3.0f);
  EXPECT_LT(At("CrateDown").y, 0.6f);
  EXPECT_GT(truckFarthest, 7.0f) << "the truck's timeline played";
  EXPECT_GT(cameraMoved, 5.0f) << "the camera's timeline played";
  EXPECT_TRUE(localKit->loggedIn());

  // A restart by R rebuilds the scene; the counter does not leave its listeners behind.
  world.Service<engine::Input>().scripted().TapKey(engine::Key::R);
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  // The listener list is reached statically and not through the world, so it can outlast a scene.
  // One listener means the new counter alone; two would mean the old one never unsubscribed.
  EXPECT_EQ(EventStruct::ListenerCount(GameEvent::TOUCH_DOWN), 1u);
  EXPECT_EQ(world.FindObjectOfType<DeskScoreBoard>()->items, 0);
}

TEST_F(SceneTest, TheStorePlacesADeskAtTheCheckoutTheSettlementByTheExitAndTheTimelines) {
  SupermarketScene::Register(world, catalogue);
  world.LoadScene(SupermarketScene::kName);
  world.Step(1.0 / 60);

  auto* desk = world.FindObjectOfType<Velmora::Orvel::Scripts::DeskUI>();
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(desk->goodsRoot.size(), 2u);
  EXPECT_EQ(desk->flightCount(), 0u) << "nothing hands it goods";

  auto* cart = world.FindWithTag("Cart");
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->name(), "CartSaveGoods");
  EXPECT_NE(cart->FindChild("Player_0"), nullptr);
  auto* area = world.FindObjectOfType<SettlementArea>();
  ASSERT_NE(area, nullptr);
  // A trigger reports overlaps without blocking, so a cart can roll into the settlement area
  // instead of stopping at its edge.
  EXPECT_TRUE(area->sceneObject().GetComponent<engine::BoxCollider>()->isTrigger);

  auto* timelines = world.FindObjectOfType<TimelineControl>();
  ASSERT_NE(timelines, nullptr);
  EXPECT_TRUE(timelines->TruckPlayableTrack);
  EXPECT_TRUE(timelines->CameraPlayableTrack);
}

}  // namespace
