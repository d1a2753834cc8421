// The loading bay of the real scene, played through the scripted input: a cart with more
// kinds than the list can show, a sideways drag that scrolls the list, a hold dropped on
// the truck's bed, and the end of loading with the truck driving off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/flow/MainCanvas.h"
#include "game/loading/DropItemUI.h"
#include "game/loading/ItemList.h"
#include "game/loading/Truck.h"
#include "game/scene/SupermarketScene.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/PlayerController.h"
#include "game/ui/GeneralUI.h"
#include "game/ui/PanelController.h"
#include "game/ui/PanelEnd.h"
#include "support/Gestures.h"

using Velmora::Orvel::Scripts::DropItemUI;
using Velmora::Orvel::Scripts::ItemList;
using Velmora::Orvel::Scripts::Truck;

namespace {

// The tests share one path: SetUp loads the scene and finds the canvas and truck, then
// PlayToLoading fills the cart and runs the game into its loading phase. Only that second step
// sets `list`, so a test must call it before using the list or its entries.
class LoadingBay : public testing::Test {
 protected:
  // Frame counts in the tests stand for time at this length: Step(60) is one second.
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    auto load = Velmora::Orvel::LoadGoodsCatalogue(Velmora::Orvel::DefaultGoodsCataloguePath());
    // The assertion has to come before the dereference below, as a failed load leaves only the
    // error text to show.
    ASSERT_TRUE(load.ok()) << load.error;
    catalogue = std::make_shared<Velmora::Orvel::GoodsCatalogue>(*load.catalogue);
    world.Service<engine::Input>();
    world.Service<engine::UiSystem>();
    world.Service<engine::TweenSystem>();
    SupermarketScene::Register(world, catalogue);
    world.LoadScene(SupermarketScene::kName);
    main = world.FindObjectOfType<MainCanvas>();
    truck = world.FindObjectOfType<Truck>();
  }

  // One goods item of each of the first `kinds` rows in the player's cart, then the
  // shopping phase cut short.
  void PlayToLoading(int kinds, int each = 1) {
    auto* layer = main->player()->TempPlayerCartHinge->child(0);
    auto config = SupermarketScene::goodsConfig(world);
    // `k` indexes the configs directly, so `kinds` must not exceed the number of goods rows.
    // PlayToLoading(2, 2) puts four items in the cart, two of each of the first two kinds.
    for (int k = 0; k < kinds; ++k)
      for (int i = 0; i < each; ++i) {
        auto* item = world.Instantiate(*config->configs[static_cast<std::size_t>(k)].prefab, layer);
        // The body goes immediately, before the next Step, so no frame simulates the item as a
        // rigid body of its own.
        world.DestroyImmediate(item->GetComponent<engine::RigidBody>());
      }
    // The how-to-play page that opens by itself in a process's first game is read and closed.
    Step();
    if (auto* howTo = world.FindObjectOfType<GeneralUI>()) howTo->Out();
    main->countDownTime = 0.2f;
    // The change of phase is awaited by state and not by a frame count, so the tests do not depend
    // on how long the end of shopping takes.
    main->StartGame();
    while (main->GameState != Game::GameTransport) Step();
    Step(2);
    list = world.FindObjectOfType<ItemList>();
    ASSERT_NE(list, nullptr);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  engine::ScriptedInputSource& input() { return world.Service<engine::Input>().scripted(); }
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8, int holdFrames = 0) {
    test_support::Gestures(input(), [this](int n) { Step(n); }).Drag(from, to, steps, holdFrames);
  }
  engine::UiRect RectOf(const engine::Component* c) {
    return c->sceneObject().GetComponent<engine::RectTransform>()->WorldRect();
  }
  // Where the camera sees the middle of the truck's bed.
  engine::Vec2 BedOnScreen() {
    // The point lies 0.1 above the bottom of the cargo volume: for a volume 4 high that is 1.9
    // below its centre. The offset is taken in the volume's local space and only then transformed,
    // so it follows the truck's pose.
    auto* volume = truck->_carrier->sceneObject().GetComponent<engine::BoxCollider>();
    const engine::Vec3 floor =
        volume->transform().TransformPoint(volume->center.value() -
                                           engine::Vec3{0, volume->size.value().y * 0.5f - 0.1f, 0});
    const engine::Vec3 s = engine::Camera::Main(world)->WorldToScreenPoint(floor);
    return {s.x, s.y};
  }

  engine::World world;
  std::shared_ptr<Velmora::Orvel::GoodsCatalogue> catalogue;
  // These pointers do not own anything; the objects belong to the world above.
  MainCanvas* main = nullptr;
  Truck* truck = nullptr;
  ItemList* list = nullptr;
};

TEST_F(LoadingBay, EntriesPastTheEdgeAreCutOffUntilASidewaysDragBringsThemIn) {
  PlayToLoading(14);
  const auto entries = list->shownEntries();
  ASSERT_EQ(entries.size(), 14u);
  const auto view = RectOf(list);
  auto* far = entries[11];
  const auto before = RectOf(far);
  // Without this the drag would prove nothing, as the entry has to start wholly beyond the right
  // edge.
  ASSERT_GT(before.x, view.xMax()) << "more entries than fit";
  auto& ui = world.Service<engine::UiSystem>();
  for (auto* e : entries) {
    const auto r = RectOf(e);
    if (r.x >= view.xMax()) {
      // An entry that starts past the edge has its centre past it too, so the minimum picks the
      // point one unit inside the view. There the ray must not hit an entry that is cut off.
      EXPECT_NE(ui.Raycast(std::min(r.centerX(), view.xMax() - 1), r.centerY()), &e->sceneObject());
    }
  }
  // Sideways along the list: the entries follow the finger, and nothing is taken out.
  Drag({1000, view.centerY()}, {300, view.centerY()});
  // RectOf returns a copy, so the rectangle is read again after the drag of 700 units to the left.
  // Both edges are then checked, which puts the entry wholly inside the view before the ray is
  // aimed at its centre.
  const auto after = RectOf(far);
  EXPECT_LT(after.xMax(), view.xMax());
  EXPECT_GT(after.x, view.x);
  EXPECT_EQ(ui.Raycast(after.centerX(), after.centerY()), &far->sceneObject());
  EXPECT_EQ(list->selected, Velmora::common::GoodItemType::None);
  EXPECT_EQ(list->shownEntries().size(), 14u);
}

TEST_F(LoadingBay, CuesShowWhereTheListGoesOnAndTheWheelScrollsIt) {
  // The lambda reads `list` when it is called, not here, where it is still null. It may therefore
  // be defined before PlayToLoading but not called before it.
  auto cue = [&](const char* name) { return list->sceneObject().FindChild(name)->activeSelf(); };
  PlayToLoading(14);
  EXPECT_TRUE(cue("MoreAfter")) << "the last entries are cut off at the right";
  EXPECT_FALSE(cue("MoreBefore"));
  const auto view = RectOf(list);
  const float firstX = RectOf(list->shownEntries()[0]).x;
  // The wheel over the list turned towards the player, as far as it goes.
  input().MoveMouse({view.centerX(), view.centerY()});
  // One notch a frame, with more notches than the list should need, so the check of MoreAfter
  // below is made at the very end of the list.
  for (int i = 0; i < 30; ++i) {
    input().ScrollWheel({0, -1});
    Step();
  }
  Step();
  EXPECT_LT(RectOf(list->shownEntries()[0]).x, firstX);
  EXPECT_TRUE(cue("MoreBefore"));
  EXPECT_FALSE(cue("MoreAfter")) << "at the end nothing more is hidden there";
  EXPECT_EQ(list->selected, Velmora::common::GoodItemType::None) << "a wheel takes nothing out";
}

TEST_F(LoadingBay, AShortListShowsNoCue) {
  PlayToLoading(3);
  EXPECT_FALSE(list->sceneObject().FindChild("MoreAfter")->activeSelf());
  EXPECT_FALSE(list->sceneObject().FindChild("MoreBefore")->activeSelf());
}

TEST_F(LoadingBay, GoodsDroppedOnTheBedAreCountedAndTheTruckDrivesOffWithTheScore) {
  PlayToLoading(2, 2);
  ASSERT_EQ(list->shownEntries().size(), 2u);
  int expected = 0;
  for (int hold = 0; hold < 2; ++hold) {
    // The first entry is taken both times: once all goods of a kind are out, its entry leaves the
    // list and the other kind moves to the front.
    auto* entry = list->shownEntries()[0];
    // The kind is copied now because the expected score needs it after the release, when the entry
    // is no longer in the list.
    const auto kind = entry->type;
    const auto r = RectOf(entry);
    const engine::Vec2 from{r.centerX(), r.centerY()};
    input().TouchDown(0, from);
    Step();
    // The finger first goes straight up, to 60 above the list's top edge, so the move is taken as
    // lifting goods out and not as a sideways scroll.
    for (float y : {from.y + 40, RectOf(list).yMax() + 60}) {
      input().TouchMove(0, {from.x, y});
      Step();
    }
    ASSERT_NE(list->heldItem(), nullptr);
    const engine::Vec2 bed = BedOnScreen();
    input().TouchMove(0, bed);
    Step(3);
    const engine::Vec3 held = list->heldItem()->transform().position();
    const float volumeHalf = truck->_carrier->sceneObject().GetComponent<engine::BoxCollider>()->size.value().y * 0.5f;
    // With a volume 4 high this expects the goods 1.1 above the carrier's origin: 2 down to the
    // floor, 0.1 up, then 3 more.
    EXPECT_NEAR(held.y, truck->_carrier->transform().position().y - volumeHalf + 0.1f + 3, 0.3f)
        << "offsetH over the bed's floor, the ray passing through the cargo volume";
    input().TouchUp(0);
    Step();
    // One hold carries both goods of its kind, hence twice the reward.
    expected += 2 * SupermarketScene::goodsConfig(world)->GetGoodsConfig(kind)->prefab->GetComponent<GoodsItemController>()->Reward();
  }
  EXPECT_TRUE(list->shownEntries().empty());
  Step(60);
  EXPECT_EQ(truck->items.size(), 4u);
  EXPECT_EQ(truck->GetScore(), expected);
  EXPECT_EQ(truck->addScorePrePos->childCount(), 4u) << "a label for each";
  Step(120);  // four count-ups of half a second, one after another
  // The running count adds up the goods' points while `expected` adds up rewards, so the text is
  // compared with the truck's own total.
  EXPECT_EQ(truck->text->text, std::to_string(truck->oldScore)) << "the running count has caught up";
  while (main->GameState != Game::GameEnd) Step();
  Step(2);
  auto* end = world.FindObjectOfType<Velmora::Orvel::Scripts::PanelEnd>();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->Score->text, std::to_string(expected));
  const engine::Vec3 parked = truck->transform().position();
  Step(static_cast<int>(5.5 / kFrame));
  const engine::Vec3 gone = truck->transform().position();
  EXPECT_GT(glm::distance(gone, parked), 5.0f);
  // Only the horizontal speed counts, so a little vertical movement of the body does not fail the
  // check.
  const engine::Vec3 v = truck->sceneObject().GetComponent<engine::RigidBody>()->velocity();
  EXPECT_LT(glm::length(engine::Vec2{v.x, v.z}), 0.05f) << "braked to a stand";
}

}  // namespace
