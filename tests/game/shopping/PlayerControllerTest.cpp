/*
 * Runs whole shoppers through the world's frame loop and checks what the player controller does to
 * its cart stack, slot grid, body, animator, hands and camera. Input comes from scripted keys and
 * touches, and a test steps one frame first so that the set-up has run before it looks at the cart
 * root or the grid. Slot tests ask the controller for positions directly, while movement tests
 * hold a key over a number of frames and read the result. The steering tests add a UI canvas with
 * a joystick, so that both input sources act on one shopper.
 */
#include <gmock/gmock.h>

#include "ShoppingFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"

using engine::Vec3;
using testing::ElementsAre;

namespace shoptest {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class PlayerControllerTest : public ShoppingTest {};

// The controller works on a copy of the stack template, reached through Root, so the template
// itself is not the object under the shopper. The 1440 cells are 60 levels of 24, going by the 4
// by 6 layout that the next test shows; 1439 is the last key.
TEST_F(PlayerControllerTest, SetUpCopiesTheCartStackUnderCartSaveGoodsAndFreesEveryCell) {
  auto* shopper = MakeShopper(3);
  Frames(1);
  auto* root = Root(shopper);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Player_3");
  EXPECT_EQ(root->parent(), shopper->FindChild("CartSaveGoods"));
  EXPECT_EQ(root->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(Pc(shopper).goodsIndex, -1);
  EXPECT_EQ(Pc(shopper).playerState, PlayerEnum::Stay);
  EXPECT_EQ(Pc(shopper).slotGrid().cellCount(), 1440);
  EXPECT_TRUE(Pc(shopper).slotGrid().IsFree(1439));
}

// A key maps to x = key % 4 * 0.7, z = key / 4 % 6 * 0.7 and y = key / 24, with whole-number
// division. Key 23 gives column 3 and row 5, so {2.1, 0, 3.5}; key 24 starts again at the corner
// one level up.
TEST_F(PlayerControllerTest, UnitGoodsFillRowsThenLevels) {
  auto* shopper = MakeShopper(0);
  Frames(1);
  std::vector<Vec3> slots;
  for (int i = 0; i < 25; ++i) slots.push_back(Pc(shopper).GetTheShoppingCarVector3(*MakeGoods("g", nullptr)));
  ExpectNear(slots[0], {0, 0, 0});
  ExpectNear(slots[1], {0.7f, 0, 0});
  ExpectNear(slots[2], {1.4f, 0, 0});
  ExpectNear(slots[3], {2.1f, 0, 0});
  ExpectNear(slots[4], {0, 0, 0.7f});
  ExpectNear(slots[23], {2.1f, 0, 3.5f});
  ExpectNear(slots[24], {0, 1, 0});  // key 24: the next level
}

TEST_F(PlayerControllerTest, WideGoodsReserveTheirFootprintInOrder) {
  auto* shopper = MakeShopper(0);
  Frames(1);
  auto* wide = MakeGoods("wide", nullptr, 1, 2);
  ExpectNear(Pc(shopper).GetTheShoppingCarVector3(*wide), {0, 0, 0});
  // S = 2 takes two columns by two rows on one level. A row has four cells, so the second row
  // begins at key 4. The grid is left with 2 as its lowest free key, and the unit item below lands
  // at 2 * 0.7 = 1.4.
  EXPECT_THAT(wide->GetComponent<GoodsItemController>()->SpaceUsage, ElementsAre(0, 1, 4, 5));
  ExpectNear(Pc(shopper).GetTheShoppingCarVector3(*MakeGoods("unit", nullptr)), {1.4f, 0, 0});  // key 2
}

TEST_F(PlayerControllerTest, AFullCartIsReportedAtOnceForTooWideGoods) {
  auto* shopper = MakeShopper(0);
  Frames(1);
  // Six cells do not fit in a row of four, even in an empty cart. The result {0, -1, 0} signals
  // failure: real slots start at y = 0, so a caller can tell them apart by the negative height.
  ExpectNear(Pc(shopper).GetTheShoppingCarVector3(*MakeGoods("huge", nullptr, 1, 6)), {0, -1, 0});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "购物车满载"));
}

// Asking for three takes one of two from level 1 (e), then two of three from level 0 (c and b),
// each layer giving up its last children first. That leaves d and a, one on each level.
TEST_F(PlayerControllerTest, ThrowingOutTakesHalfOfEachLayerRoundedUpFromTheTop) {
  auto* shopper = MakeShopper(0, 3);
  Frames(1);
  auto& pc = Pc(shopper);
  const CartStack stack = pc.cartStack();
  // Level 0 holds a, b, c; level 1 holds d, e; level 2 is empty.
  std::vector<engine::SceneObject*> goods;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    auto* item = MakeGoods(name, nullptr);
    pc.GetTheShoppingCarVector3(*item);
    item->SetParent(stack.Layer(goods.size() < 3 ? 0 : 1), false);
    // The body from MakeGoods is removed so that the one found after the throw must have been
    // added by the throw. The frame after the loop lets the destruction take effect.
    world.Destroy(item->GetComponent<engine::RigidBody>());
    goods.push_back(item);
  }
  Frames(1);
  pc.DeleteTheShoppingCarItem(3);

  EXPECT_THAT(stack.Layer(1)->children(), ElementsAre(goods[3]));
  EXPECT_THAT(stack.Layer(0)->children(), ElementsAre(goods[0]));
  for (auto* thrown : {goods[1], goods[2], goods[4]}) {
    EXPECT_EQ(thrown->parent(), nullptr) << thrown->name();
    EXPECT_NE(thrown->GetComponent<engine::RigidBody>(), nullptr);
    EXPECT_TRUE(thrown->GetComponent<engine::BoxCollider>()->enabled());
    // A thrown item must give back its cells, or the grid would fill up while the cart empties.
    for (int cell : thrown->GetComponent<GoodsItemController>()->SpaceUsage) EXPECT_TRUE(pc.slotGrid().IsFree(cell));
  }
  EXPECT_FALSE(pc.slotGrid().IsFree(0));  // a's cell stays taken
  // The push goes up and towards positive x and z.
  Frames(2);
  const Vec3 v = goods[4]->GetComponent<engine::RigidBody>()->velocity();
  EXPECT_GT(v.x, 0);
  EXPECT_GT(v.z, 0);
  EXPECT_GT(goods[4]->transform().position().y, goods[3]->transform().position().y);

  // Q throws three in the player's physics step (frames of one step each here).
  input.TapKey(engine::Key::Q);
  // A default frame of 1/60 s is shorter than the 0.02 s physics step and might contain none,
  // which would leave the key press unhandled at the checks below.
  Frames(1, 0.02);
  EXPECT_TRUE(stack.Layer(1)->children().empty());
  EXPECT_TRUE(stack.Layer(0)->children().empty());
  EXPECT_EQ(goods[3]->parent(), nullptr);

  pc.DeleteTheShoppingCarItem(10);  // more than there are: each layer gives its share
  EXPECT_THAT(stack.Layer(1)->children(), testing::IsEmpty());
  EXPECT_THAT(stack.Layer(0)->children(), testing::IsEmpty());
  pc.DeleteTheShoppingCarItem(3);  // an empty stack: nothing happens
}

TEST_F(PlayerControllerTest, AddHingeLayerAppendsANamedLayerHingedToTheLastOne) {
  auto* shopper = MakeShopper(0, 12);
  Frames(1);
  auto* root = Root(shopper);
  // Twelve layers are named layer0 to layer11, so index 11 is the last one and the new layer takes
  // the old child count, 12, as its number.
  auto* eleventh = root->child(11);
  root->GetComponent<HingeController>()->AddHingeLayer();
  ASSERT_EQ(root->childCount(), 13u);
  auto* added = root->child(12);
  EXPECT_EQ(added->name(), "layer12");
  EXPECT_EQ(added->GetComponent<engine::HingeJoint>()->connectedBody.get(), eleventh->GetComponent<engine::RigidBody>());
  EXPECT_EQ(added->transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
  // The new layer sits one unit up in the last layer's own space, so a tilted or scaled stack
  // would carry the offset with it.
  ExpectNear(added->transform().position(), eleventh->transform().TransformPoint({0, 1, 0}));

  root->GetComponent<HingeController>()->HingeLayer = nullptr;
  root->GetComponent<HingeController>()->AddHingeLayer();
  EXPECT_EQ(root->childCount(), 13u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HingeLayer"));
}

TEST_F(PlayerControllerTest, OnlyAShopperWalkingWhenPlayEndsIsLocked) {
  for (const bool walking : {false, true}) {
    SCOPED_TRACE(walking);
    // The previous case ended play, so the flag has to be set again before this shopper can walk.
    flow->playing = true;
    auto* shopper = MakeShopper(0, 1, {walking ? 20.0f : -20.0f, 0, 0});
    Frames(1);
    if (walking) input.PressKey(engine::Key::W);
    Frames(6);
    EXPECT_EQ(Pc(shopper).playerState, walking ? PlayerEnum::Walk : PlayerEnum::Stay);
    flow->playing = false;
    Frames(3);
    input.ReleaseAll();
    EXPECT_EQ(Pc(shopper).playerState, PlayerEnum::Stay);
    // Both shoppers end in Stay, so the state alone can't tell them apart. FreezeRotation is what
    // the fixture set, which shows that the standing shopper's body was left as it was.
    EXPECT_EQ(shopper->GetComponent<engine::RigidBody>()->constraints,
              walking ? engine::RigidBodyConstraints::FreezeAll : engine::RigidBodyConstraints::FreezeRotation);
    world.DestroyImmediate(shopper);
  }
}

TEST_F(PlayerControllerTest, WalkingAnimatesAndRunsTheDustOnlyWhileWalking) {
  // Created inactive so that the animator and the dust effect are in place before the set-up runs
  // on activation.
  auto* shopper = MakeShopper(0, 1, {0, 0, 0}, "Player", false);
  auto* animator = shopper->AddComponent<engine::AnimationController>();
  auto* dust = world.CreateObject("RunFx", shopper)->AddComponent<engine::ParticleEffect>();
  dust->emitting = false;
  Pc(shopper).RunFx = dust;
  shopper->SetActive(true);
  Frames(1);
  EXPECT_TRUE(animator->GetBool("gr"));
  input.PressKey(engine::Key::D);
  // Four frames are about 0.067 s, enough for three physics steps of 0.02 s.
  Frames(4);
  EXPECT_FLOAT_EQ(animator->GetFloat("walk"), 0.2f);
  EXPECT_TRUE(dust->isEmitting());
  input.ReleaseKey(engine::Key::D);
  Frames(4);
  EXPECT_FLOAT_EQ(animator->GetFloat("walk"), 0.0f);
  EXPECT_FALSE(dust->isEmitting());
}

TEST_F(PlayerControllerTest, HandsHoldTheirTargetsDuringTheAnimationPass) {
  auto* shopper = MakeShopper(0, 1, {0, 0, 0}, "Player", false);
  auto* animator = shopper->AddComponent<engine::AnimationController>();
  auto* left = world.CreateObject("LeftGrip", shopper);
  left->transform().SetLocalPosition({-0.3f, 1, 0.8f});
  auto* right = world.CreateObject("RightGrip", shopper);
  right->transform().SetLocalPosition({0.3f, 1, 0.8f});
  Pc(shopper).LeftHandRarget = left;
  Pc(shopper).RightHandRarget = right;
  shopper->SetActive(true);
  Frames(2);
  const auto& l = animator->handGoal(engine::Hand::Left);
  const auto& r = animator->handGoal(engine::Hand::Right);
  EXPECT_EQ(l.positionWeight, 1);
  EXPECT_EQ(r.rotationWeight, 1);
  ExpectNear(l.position, left->transform().position());
  ExpectNear(r.position, right->transform().position());
}

TEST_F(PlayerControllerTest, ACollisionWithAnotherShopperIsLogged) {
  auto* a = MakeShopper(0, 1, {0, 0, 0});
  MakeShopper(1, 1, {0, 0, 3}, "Bot");
  Frames(1);
  input.PressKey(engine::Key::W);
  // The boxes are one unit deep, so they meet when this shopper reaches z = 2. At 5 units per
  // second that takes 0.4 s, or 24 frames; unhindered, 40 frames would carry it to about 3.3, past
  // the limit checked below.
  Frames(40);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "玩家被撞"));
  EXPECT_LT(a->transform().position().z, 3.0f);
}

// Drives the shopper with a real joystick on a UI canvas and the keyboard together.
class SteeringTest : public ShoppingTest {
 protected:
  // Screen and canvas reference have the same size, so one canvas unit is one pixel. With a radius
  // of 100, a drag of 100 pixels is a full push of 1. The joystick area spans the screen, so the
  // touches at {500, 500} fall inside it.
  void SetUp() override {
    auto& ui = world.Service<engine::UiSystem>();
    ui.SetScreenSize(1080, 1920);
    auto* c = canvas->AddComponent<engine::Canvas>();
    c->referenceWidth = 1080;
    c->referenceHeight = 1920;
    auto* area = world.CreateObject("JoyArea", canvas);
    area->AddComponent<engine::RectTransform>()->Place({0, 0}, {1080, 1920}, {0, 0}, {0, 0});
    area->AddComponent<engine::Image>();
    stick = area->AddComponent<engine::Joystick>();
    stick->fallbackRadius = 100;
    shopper = MakeShopper(0, 1, {0, 0, 0});
    Pc(shopper).dynamicJoystick = stick;
    auto* direction = world.CreateObject("Direction");
    Pc(shopper).Direction = direction;
  }
  engine::Joystick* stick = nullptr;
  engine::SceneObject* shopper = nullptr;
};

TEST_F(SteeringTest, EachAxisFallsBackOnTheJoystickByItself) {
  struct Case {
    const char* what;
    std::vector<engine::Key> keys;
    engine::Vec2 drag;  // finger offset on the joystick, pixels
    Vec3 facing;
  };
  const Case cases[] = {
      {"joystick only", {}, {0, 100}, {0, 0, 1}},
      {"keyboard right, joystick up", {engine::Key::D}, {0, 100}, glm::normalize(Vec3(1, 0, 1))},
      {"keyboard wins on its own axis", {engine::Key::A}, {100, 0}, {-1, 0, 0}},
      {"keyboard down, joystick left", {engine::Key::S}, {-100, 0}, glm::normalize(Vec3(-1, 0, -1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.TouchDown(1, {500, 500});
    // The frame lets the joystick register the press at {500, 500} before the finger moves, so the
    // drag is measured from there.
    Frames(1);
    input.TouchMove(1, engine::Vec2(500, 500) + c.drag);
    for (auto k : c.keys) input.PressKey(k);
    // Ten frames hold eight physics steps, so up to 160 degrees of turn. The largest change
    // between cases is 135 degrees, from the right-and-up diagonal to straight left, so the turn
    // is finished before the distance is measured.
    Frames(10);  // turning: at most 20 degrees a step
    const Vec3 before = shopper->transform().position();
    Frames(20);
    EXPECT_NEAR(stick->Horizontal(), c.drag.x / 100, 1e-3f);
    // The facing looks from the world origin at a marker 1000 units out along the input,
    // so a shopper a few units from the origin is off by a few thousandths.
    ExpectNear(shopper->transform().forward(), c.facing, 0.01f);
    const Vec3 moved = shopper->transform().position() - before;
    // The expected distance is about 1.67 units. At 0.1 per physics step the 20 frames cover 16 or
    // 17 steps, so the tolerance absorbs the uneven split.
    EXPECT_NEAR(glm::length(moved), 5.0f * 20 / 60, 0.3f);  // moveSpeed, whatever the push
    ExpectNear(glm::normalize(moved), c.facing, 0.01f);
    input.ReleaseAll();
    Frames(2);
    EXPECT_EQ(Pc(shopper).playerState, PlayerEnum::Stay);
  }
}

TEST_F(SteeringTest, TheCameraFollowsAtItsOffsetKeepingItsHeight) {
  auto* camera = world.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPosition({2, 10, -8});
  // This frame passes while the shopper still stands at the origin, so the camera's offset from it
  // is {2, -8} in x and z.
  Frames(1);
  input.PressKey(engine::Key::D);
  Frames(30);
  const Vec3 at = shopper->transform().position();
  ExpectNear(camera->transform().position(), {at.x + 2, 10, at.z - 8});
  EXPECT_GT(at.x, 1.0f);
}

}  // namespace
}  // namespace shoptest
