// The store's shopper with its real cart-stack templates: a tower of 100 goods rides
// through turns, sprints and sudden stops, swaying but holding together.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/scene/StoreShoppers.h"
#include "game/shopping/GoodsController.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/IShoppingFlow.h"
#include "game/shopping/PlayerController.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

class AlwaysPlaying : public engine::Component, public IShoppingFlow {
  ENGINE_COMPONENT(AlwaysPlaying)
 public:
  bool IsGamePlaying() const override { return true; }
  SceneObject* ScorePopupTemplate() const override { return nullptr; }
};

class CartTowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built as a scene, so that creation runs once every link is set.
    world.RegisterScene("Tower", [this](engine::World&) { Build(); });
    world.LoadScene("Tower");
    Frames(2);
  }
  void Build() {
    world.CreateObject("Canvas")->AddComponent<AlwaysPlaying>();
    auto* floor = world.CreateObject("Floor");
    floor->AddComponent<engine::BoxCollider>()->size = {200, 0.2f, 200};
    floor->transform().SetPosition({0, -0.1f, 0});
    const auto templates = store::BuildCartStackTemplates(world);
    store::ShopperDef def;
    shopper = store::BuildShopper(world, templates, def);
    pc = shopper->GetComponent<PlayerController>();
    // A shelf of 100 small goods that land at once.
    shelf = world.CreateObject("Shelf");
    shelf->transform().SetPosition({0, 0, 30});
    auto* volume = shelf->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {4, 2, 4};
    for (int i = 0; i < 100; ++i) {
      auto* item = world.CreateObject("Goods", shelf);
      auto* goods = item->AddComponent<GoodsItemController>(Velmora::common::GoodItemType::Cola, 1);
      goods->H = 1;
      goods->S = i % 5 == 0 ? 2 : 1;
      goods->flyTime = 0;
      item->AddComponent<engine::BoxCollider>()->SetEnabled(false);
      item->AddComponent<engine::RigidBody>()->isKinematic = true;
    }
    shelf->AddComponent<GoodsController>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world.Step(1.0 / 60);
      Check();
    }
  }
  // Holds for every frame: nothing flies off, every joint holds, the tower stays close.
  void Check() {
    const CartStack stack = pc->cartStack();
    const Vec3 cart = shopper->FindChild("手推车")->transform().position();
    for (std::size_t i = 0; i < stack.layerCount(); ++i) {
      auto* layer = stack.Layer(i);
      const Vec3 p = layer->transform().position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << layer->name();
      if (auto* joint = layer->GetComponent<engine::HingeJoint>(); joint && joint->jointed()) {
        const Vec3 own = layer->transform().TransformPoint(joint->anchor);
        const Vec3 other = joint->connectedBody->transform().TransformPoint(joint->connectedAnchor);
        worstGap = std::max(worstGap, glm::distance(own, other));
        worstAngle = std::max(worstAngle, std::abs(joint->angle()));
      }
    }
    for (auto* goods : stack.GoodsBottomLayerFirst()) {
      const Vec3 d = goods->transform().position() - cart;
      worstSpread = std::max(worstSpread, std::hypot(d.x, d.z));
    }
  }
  void Hold(engine::Key key, int frames) {
    input.PressKey(key);
    Frames(frames);
    input.ReleaseKey(key);
  }

  engine::World world;
  engine::ScriptedInputSource& input = world.Service<engine::Input>().scripted();
  SceneObject* shopper = nullptr;
  SceneObject* shelf = nullptr;
  PlayerController* pc = nullptr;
  float worstGap = 0, worstAngle = 0, worstSpread = 0;
};

TEST_F(CartTowerTest, AHundredGoodsSwayButHoldThroughTurnsAndStops) {
  // Drive into the shelf's volume: everything lands in one frame.
  Hold(engine::Key::W, 300);
  const CartStack stack = pc->cartStack();
  ASSERT_EQ(stack.goodsCount(), 100u);
  const int top = stack.highestUsedLevel();
  EXPECT_EQ(static_cast<int>(stack.layerCount()), std::max(5, top + 5));
  // Sprints, sudden stops, quarter and half turns.
  for (int lap = 0; lap < 3; ++lap) {
    Hold(engine::Key::D, 90);
    Frames(30);
    Hold(engine::Key::S, 60);
    Hold(engine::Key::A, 45);
    Frames(20);
    Hold(engine::Key::W, 120);
    Frames(40);
  }
  Frames(300);
  EXPECT_LT(worstGap, 0.15f);
  // Leaning on its hinges, never folding over: a joint that gives way shows as a wide gap
  // or an angle far past its limits.
  EXPECT_LT(worstAngle, 20.0f);
  EXPECT_GT(worstAngle, 0.5f);  // and it does lean
  EXPECT_LE(worstSpread, 4.0f);
  // At rest again it stands upright over the cart.
  const Vec3 cart = shopper->FindChild("手推车")->transform().position();
  const Vec3 topLayer = stack.Layer(static_cast<std::size_t>(top))->transform().TransformPoint({1.05f, 0, 1.75f});
  EXPECT_LT(std::hypot(topLayer.x - cart.x, topLayer.z - cart.z), 0.5f);
  EXPECT_EQ(stack.goodsCount(), 100u);
}

}  // namespace

namespace {

TEST_F(CartTowerTest, PushingIntoAWallKeepsTheTowerOnTheCart) {
  Hold(engine::Key::W, 300);  // loaded at the shelf, 30 units ahead
  auto* wall = world.CreateObject("Wall");
  wall->transform().SetPosition(shopper->transform().position() + Vec3(0, 1, 6));
  wall->AddComponent<engine::BoxCollider>()->size = {10, 2, 1};
  worstGap = worstSpread = 0;
  Hold(engine::Key::W, 180);  // into the wall, and on pushing against it
  EXPECT_LT(shopper->transform().position().z, wall->transform().position().z);
  EXPECT_LT(worstGap, 0.15f);
  EXPECT_LE(worstSpread, 4.0f);
  Frames(120);
  const CartStack stack = pc->cartStack();
  const Vec3 cart = shopper->FindChild("手推车")->transform().position();
  const Vec3 top = stack.Layer(static_cast<std::size_t>(stack.highestUsedLevel()))->transform().TransformPoint({1.05f, 0, 1.75f});
  EXPECT_LT(std::hypot(top.x - cart.x, top.z - cart.z), 0.5f);
}

}  // namespace
