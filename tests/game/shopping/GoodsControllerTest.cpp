/*
 * Follows goods from a shelf into a shopper's cart. Moving the shopper into the shelf's volume
 * starts a chain in which one item flies at a time and its landing starts the next; the tests vary
 * the shopper, the flight time and the room in the cart. The fixture steps the world frame by
 * frame and records when each item changes parent, so order and timing can be checked afterwards.
 */
#include <gmock/gmock.h>

#include "ShoppingFixture.h"

using engine::SceneObject;
using engine::Vec3;

namespace shoptest {
namespace {

// A shelf of goods and a shopper who drives into its volume; every frame notes when each
// goods item leaves the shelf for the cart.
class GoodsControllerTest : public ShoppingTest {
 protected:
  // Only the popup template is made here; each test builds its own shopper and shelf, as their
  // settings differ.
  void SetUp() override { MakePopupTemplate(); }

  // The shopper starts ten units away, so the settling frames at the end do not set off a
  // transfer.
  void Build(int playerIndex, int goods = 3, float flyTime = 0.5f) {
    shopper = MakeShopper(playerIndex, 5, {-10, 0, 0});
    shelf = MakeShelf("Shelf_A", goods, flyTime);
    controller = shelf->GetComponent<GoodsController>();
    // A copy of the list taken while the shelf is full. Goods leave the shelf's children as they
    // land, but their indices here stay the same.
    items = shelf->children();
    Frames(2);
  }
  void Enter() { shopper->transform().SetPosition(shelf->transform().position()); }
  void Leave() { shopper->transform().SetPosition({-10, 0, 0}); }
  // Frames until `seconds` of game time have passed since `from`.
  void RunFor(double seconds) {
    // The small margin in the loop condition absorbs rounding in the summed frame times, which
    // could otherwise cost an extra frame.
    const double until = world.clock().time() + seconds;
    while (world.clock().time() < until - 1e-9) Frame();
  }
  void Frame() {
    Frames(1);
    // Comes before the landing scan, so an item that lands in the frame of entry gets the time 0,
    // and the entry time is set before it is subtracted. Only the first entry counts: later visits
    // are timed from it too.
    if (!enteredAt && controller->transferring()) enteredAt = world.clock().time();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (!landedAt.count(i) && items[i]->parent() != shelf) landedAt[i] = world.clock().time() - *enteredAt;
  }
  std::vector<Score*> Popups() const { return world.FindObjectsOfType<Score>(); }
  SceneObject* Layer0() const { return Pc(shopper).cartStack().Layer(0); }

  SceneObject* shopper = nullptr;
  SceneObject* shelf = nullptr;
  GoodsController* controller = nullptr;
  std::vector<SceneObject*> items;
  std::optional<double> enteredAt;
  std::map<std::size_t, double> landedAt;
};

TEST_F(GoodsControllerTest, GoodsLandOneAfterAnotherWithAPopUpEach) {
  Build(0);
  Enter();
  RunFor(2.0);
  ASSERT_EQ(landedAt.size(), 3u);
  // With a flight of half a second the goods land at 0.5, 1.0 and 1.5 seconds, showing that the
  // flights follow one another and do not overlap.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(landedAt[i], 0.5 * (i + 1), 0.05) << i;
  // The index stays on the last item instead of moving past the end.
  EXPECT_EQ(controller->nextIndex(), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "-----碰撞货物-----Shelf_A"));

  // In child order on level 0, at their slots, bodiless, numbered, owned.
  EXPECT_THAT(Layer0()->children(), testing::ElementsAreArray(items));
  for (std::size_t i = 0; i < 3; ++i) {
    auto* goods = items[i]->GetComponent<GoodsItemController>();
    // The first three keys are neighbouring columns of one row, spaced 0.7 apart.
    EXPECT_EQ(items[i]->transform().localPosition(), Vec3(0.7f * static_cast<float>(i), 0, 0));
    EXPECT_EQ(items[i]->GetComponent<engine::RigidBody>(), nullptr);
    EXPECT_EQ(goods->GoodsIndex(), static_cast<int>(i));
    EXPECT_EQ(goods->GoodsOwner(), 0);
  }
  // Counts from zero, so three goods end at 2.
  EXPECT_EQ(Pc(shopper).goodsIndex, 2);

  const auto popups = Popups();
  ASSERT_EQ(popups.size(), 3u);
  for (auto* popup : popups) {
    EXPECT_EQ(popup->sceneObject().child(0)->GetComponent<engine::TextLabel3D>()->text, "+15");
    const float y = popup->transform().position().y;
    // The popups may be listed in any order, so each one only has to float about 3 above some
    // item.
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](SceneObject* g) {
      return std::abs(g->transform().position().y + 3 - y) < 0.3f;
    }));
  }
  popups[0]->DestoryScoreNum();
  Frames(1);
  EXPECT_EQ(Popups().size(), 2u);
}

TEST_F(GoodsControllerTest, AComputerShopperGetsTheSameGoodsWithoutPopUps) {
  Build(2);
  Enter();
  RunFor(2.0);
  EXPECT_EQ(landedAt.size(), 3u);
  EXPECT_EQ(Layer0()->parent()->name(), "Player_2");
  EXPECT_EQ(Layer0()->childCount(), 3u);
  EXPECT_EQ(items[2]->GetComponent<GoodsItemController>()->GoodsOwner(), 2);
  // The popup template exists here as well, so its absence cannot be the reason that none appear.
  EXPECT_TRUE(Popups().empty());
}

TEST_F(GoodsControllerTest, LeavingLetsTheFlightInProgressLandAndAReturnResumes) {
  Build(0);
  Enter();
  // At 0.7 seconds the first item has landed and the second is in the air, due at 1.0. The third
  // must not take off once the shopper has gone.
  RunFor(0.7);
  Leave();
  RunFor(1.5);
  EXPECT_EQ(landedAt.size(), 2u);
  EXPECT_EQ(items[2]->parent(), shelf);
  EXPECT_FALSE(controller->transferring());
  // Points at the item still on the shelf, which is where the next entry picks up.
  EXPECT_EQ(controller->nextIndex(), 2);

  Enter();
  RunFor(1.0);
  EXPECT_EQ(landedAt.size(), 3u);
  EXPECT_EQ(items[2]->parent(), Layer0());
}

TEST_F(GoodsControllerTest, AFullCartStopsTheChainAndLeavesTheGoodsAtTheSavePoint) {
  Build(0);
  // A side of six is refused by the slot grid even when it is empty, so the cart counts as full at
  // the first item.
  items[0]->GetComponent<GoodsItemController>()->S = 6;  // fits nowhere
  Enter();
  RunFor(1.5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "购物车满载"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "购物车满了"));
  EXPECT_EQ(items[0]->parent(), shelf);
  // Goods that are stored lose their body; a refused item keeps it.
  EXPECT_NE(items[0]->GetComponent<engine::RigidBody>(), nullptr);
  EXPECT_LT(glm::distance(items[0]->transform().position(), Pc(shopper).savePoint->transform().position()), 0.01f);
  for (auto* rest : {items[1], items[2]}) EXPECT_EQ(rest->transform().localPosition().y, 1.0f);
  // Does not advance, as the item was not taken.
  EXPECT_EQ(controller->nextIndex(), 0);
  EXPECT_EQ(Pc(shopper).goodsIndex, 0);  // it counted the refused item
  EXPECT_TRUE(Popups().empty());
}

TEST_F(GoodsControllerTest, GoodsWithoutFlightTimeLandInTheFrameOfEntry) {
  // Two goods with a flight time of zero.
  Build(0, 2, 0);
  Enter();
  Frame();
  Frame();
  ASSERT_EQ(landedAt.size(), 2u);
  EXPECT_EQ(landedAt[0], 0);  // in the same frame as the entry
  EXPECT_EQ(landedAt[1], 0);  // and the next one too, handed on at once
}

TEST_F(GoodsControllerTest, ShoppersOnlyAndOneChainAtATime) {
  Build(0);
  auto* crate = MakeShelf("NotAShopper", 0, 0.5f, {-30, 0, 0});  // an untagged body
  // Made solid and given a body of its own, so that it can enter the shelf's volume as a shopper
  // would. Without gravity it does not fall out again.
  crate->GetComponent<engine::BoxCollider>()->isTrigger = false;
  crate->AddComponent<engine::RigidBody>()->useGravity = false;
  Frames(1);
  crate->transform().SetPosition(shelf->transform().position());
  Frames(3);
  EXPECT_FALSE(controller->transferring());
  Enter();
  RunFor(0.2);
  // A second entry while the chain runs does not start another.
  controller->OnTriggerEnter(*shopper->GetComponent<engine::BoxCollider>());
  RunFor(2.0);
  EXPECT_EQ(landedAt.size(), 3u);
  // A second chain would have counted goods twice and pushed this above 2.
  EXPECT_EQ(Pc(shopper).goodsIndex, 2);
}

TEST_F(GoodsControllerTest, TheStackKeepsFourSpareLayersAboveTheHighestLevelInUse) {
  shopper = MakeShopper(0, 5, {-10, 0, 0});
  // No flight time, so all 60 goods are handed over within the few frames below.
  shelf = MakeShelf("Tall", 60, 0);
  controller = shelf->GetComponent<GoodsController>();
  Frames(1);
  Enter();
  Frames(3);
  const CartStack stack = Pc(shopper).cartStack();
  EXPECT_EQ(stack.goodsCount(), 60u);
  // 60 goods at 24 a level fill levels 0 and 1 and leave 12 for level 2.
  EXPECT_EQ(stack.highestUsedLevel(), 2);  // 24 a level
  EXPECT_EQ(stack.layerCount(), 7u);       // levels 0..2 in use, 3..6 spare
  EXPECT_EQ(stack.Layer(6)->name(), "layer6");
}

}  // namespace
}  // namespace shoptest
