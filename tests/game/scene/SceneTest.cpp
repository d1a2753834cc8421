/*
 * Checks that the supermarket scene comes out of loading fully wired: canvas, panels, flow
 * controller, camera, truck, player and goods templates. The fixture loads the catalogue,
 * registers the scene and loads it into a new world for each test. Three tests look at the scene
 * before any frame has run, so they see what building and loading leave behind. The last one steps
 * a single frame first, because the start screen appears only then. Panels and the goods factory
 * are reached through static instances, which are valid here only after the scene has loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/flow/MainCanvas.h"
#include "game/shopping/GoodsFac.h"
#include "game/loading/Truck.h"
#include "game/scene/SupermarketScene.h"
#include "game/shopping/PlayerController.h"
#include "game/ui/PanelController.h"

using testing::ElementsAre;
using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::PanelController;

namespace {

// Names of the visible panels in enum order, not in the order they were opened. It counts from 0
// to Setting, so the values must stay contiguous with Setting last; a panel added behind it would
// go unnoticed. A type without a panel is skipped.
std::vector<std::string> Shown() {
  std::vector<std::string> out;
  for (int i = 0; i <= static_cast<int>(Panel::Setting); ++i)
    if (auto* p = PanelController::instance()->GetPanel(static_cast<Panel>(i)); p && p->IsShow())
      out.push_back(ToString(static_cast<Panel>(i)));
  return out;
}

class SceneFixture : public testing::Test {
 protected:
  void SetUp() override {
    auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
    ASSERT_TRUE(load.ok()) << load.error;
    SupermarketScene::Register(world, std::make_shared<Velmora::Orvel::GoodsCatalogue>(*load.catalogue));
    world.LoadScene(SupermarketScene::kName);
  }
  engine::World world;
};

TEST_F(SceneFixture, CanvasHoldsTheFlowControllerAndAllSevenPanelsHidden) {
  auto* canvas = world.Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(canvas->GetComponent<MainCanvas>(), nullptr);
  auto* controller = canvas->GetComponent<PanelController>();
  ASSERT_EQ(controller, PanelController::instance());
  for (int i = 0; i <= static_cast<int>(Panel::Setting); ++i) {
    SCOPED_TRACE(i);
    auto* panel = controller->GetPanel(static_cast<Panel>(i));
    ASSERT_NE(panel, nullptr);
    // Asking the panel for its own type catches two panels registered under each other's slot,
    // which the null check would let through.
    EXPECT_EQ(panel->type(), static_cast<Panel>(i));
    EXPECT_FALSE(panel->IsShow());
  }
}

TEST_F(SceneFixture, FlowControllerIsWiredToCameraMarkersBayTruckAndPlayer) {
  auto* main = world.Find("Canvas")->GetComponent<MainCanvas>();
  auto* camera = engine::Camera::Main(world);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(main->mainCamera.get(), &camera->sceneObject());
  ASSERT_TRUE(main->GameTransportCameraPosition);
  ASSERT_TRUE(main->GameTransportTailCameraPosition);
  // the camera keeps its rotation on the move, so it must still see the truck from there
  const auto bayView = main->GameTransportCameraPosition->transform().position();
  const auto toTruck = main->truck->transform().position() - bayView;
  // Half the field of view is what the camera sees to either side of its axis. With a view of 60
  // degrees, for example, the truck may lie less than 30 degrees off the forward direction.
  EXPECT_LT(engine::AngleBetween(camera->transform().forward(), toTruck), camera->fieldOfView / 2);
  ASSERT_TRUE(main->tempScore);
  EXPECT_TRUE(main->tempScore->isTemplate());
  // The static handle and the controller's field must name the same template, so that code using
  // either one copies the same popup.
  EXPECT_EQ(MainCanvas::Score.get(), main->tempScore.get());
  ASSERT_TRUE(main->gameTransport);
  EXPECT_FALSE(main->gameTransport->activeSelf());
  ASSERT_TRUE(main->truck);
  EXPECT_EQ(main->truck->motor, 0);
  EXPECT_EQ(main->truck->brake, 0);

  auto* player = world.Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->CompareTag("Player"));
  ASSERT_EQ(main->player(), player->GetComponent<PlayerController>());
  EXPECT_EQ(main->player()->playerIndex, 0);
  auto* root = main->player()->TempPlayerCartHinge.get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Player_0");
  // The stack root has to hang below the cart's goods holder, so that collected goods move along
  // with the player's cart.
  EXPECT_EQ(root->parent(), player->FindChild("CartSaveGoods"));
  EXPECT_GE(root->childCount(), 1u);  // level 0 exists before the first goods arrive
  EXPECT_NE(player->FindChild("手推车"), nullptr);
}

TEST_F(SceneFixture, GoodsTemplatesComeFromTheCatalogue) {
  auto* factory = Velmora::Orvel::Scripts::GoodsFac::instance();
  ASSERT_NE(factory, nullptr);
  const auto cola = factory->GetGoodItemConfig(Velmora::common::GoodItemType::Cola);
  ASSERT_TRUE(cola.prefab);
  EXPECT_NE(cola.prefab->GetComponent<GoodsItemController>(), nullptr);
  // The same item is looked up by a second route, the scene's goods config, which has to know Cola
  // as well as the factory does.
  ASSERT_NE(SupermarketScene::goodsConfig(world), nullptr);
  EXPECT_NE(SupermarketScene::goodsConfig(world)->GetGoodsConfig(Velmora::common::GoodItemType::Cola), nullptr);
}

TEST_F(SceneFixture, FirstFrameShowsTheStartScreenAndJoystickAreaInTheStartState) {
  world.Step(1.0 / 60);
  // ElementsAre compares order and length too, so a third visible panel fails the test just as a
  // missing one does.
  EXPECT_THAT(Shown(), ElementsAre("Main", "Joy"));
  EXPECT_EQ(world.Find("Canvas")->GetComponent<MainCanvas>()->GameState, Game::GameStart);
}

}  // namespace
