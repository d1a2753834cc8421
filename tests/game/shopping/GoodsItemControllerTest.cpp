/*
 * Checks a single goods item in a bare engine world: its flight along a raised curve to a target,
 * the warning when its kind changes, the values a copy takes from its template, and how it trails
 * its neighbour in a cart layer. The flight and attach tests call GoodItemProjectile or ItemAttach
 * directly, with time coming from the world, so the expected positions can be worked out by hand.
 * Flight progress is kept in the component between calls, which makes the order of steps and calls
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/shopping/GoodsItemController.h"

using Velmora::common::GoodItemType;
using engine::Vec3;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(GoodsItemController, CurvePointIsAClampedQuadraticBezier) {
  const Vec3 p0{0, 0, 0}, p1{2, 8, 0}, p2{4, 0, 4};
  ExpectNear(GoodsItemController::GetCurvePoint(p0, p1, p2, 0), p0);
  ExpectNear(GoodsItemController::GetCurvePoint(p0, p1, p2, 1), p2);
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25, which gives {2, 4, 1}: the curve rises to half
  // the control point's height and does not touch it. The values 1.7 and -0.2 below clamp to the
  // two ends.
  ExpectNear(GoodsItemController::GetCurvePoint(p0, p1, p2, 0.5f), 0.25f * p0 + 0.5f * p1 + 0.25f * p2);
  ExpectNear(GoodsItemController::GetCurvePoint(p0, p1, p2, 1.7f), p2);
  ExpectNear(GoodsItemController::GetCurvePoint(p0, p1, p2, -0.2f), p0);
}

TEST(GoodsItemController, FlightChasesTheTargetAndLandsExactlyAtFlyTime) {
  engine::World world;
  auto* target = world.CreateObject("savePoint");
  target->transform().SetPosition({8, 1, 0});
  auto* item = world.CreateObject("Cola");
  auto* goods = item->AddComponent<GoodsItemController>(GoodItemType::Cola, 3);
  // With flyTime 1 and steps of 0.25 s the flight takes four calls. 0.25 is exact in binary, so
  // the elapsed time reaches 1 without rounding and the landing can be compared with EXPECT_EQ.
  goods->flyTime = 1;
  goods->flyHeight = 4;
  goods->attachTarget = target;

  std::vector<Vec3> path;
  for (int i = 0; i < 4; ++i) {
    world.Step(0.25);
    goods->GoodItemProjectile();
    path.push_back(item->transform().position());
  }
  // Step one: t = 0.25 on the arc from the start, raised over the midpoint.
  const Vec3 p0{0, 0, 0}, p2{8, 1, 0};
  ExpectNear(path[0], GoodsItemController::GetCurvePoint(p0, (p0 + p2) * 0.5f + Vec3(0, 4, 0), p2, 0.25f));
  EXPECT_GT(path[1].y, 1.0f);  // climbing above the target on the way
  EXPECT_NE(path[2], p2);
  EXPECT_EQ(path[3], p2);  // exactly on the target at the fourth step

  // A target that moves is followed, and an exhausted flight lands at once.
  target->transform().SetPosition({-3, 2, 5});
  world.Step(0.25);
  goods->GoodItemProjectile();
  EXPECT_EQ(item->transform().position(), Vec3(-3, 2, 5));
}

TEST(GoodsItemController, FlightWithoutDurationLandsAtTheFirstStep) {
  engine::World world;
  auto* target = world.CreateObject("savePoint");
  target->transform().SetPosition({1, 2, 3});
  // flyTime is not set here, so the first call must already reach the target.
  auto* goods = world.CreateObject("item")->AddComponent<GoodsItemController>();
  goods->attachTarget = target;
  world.Step(0.02);
  goods->GoodItemProjectile();
  EXPECT_EQ(goods->transform().position(), Vec3(1, 2, 3));
}

TEST(GoodsItemController, WritingAnotherKindWarnsOnceAndTheSameKindIsSilent) {
  engine::World world;
  auto* goods = world.CreateObject("Shelf_A")->AddComponent<GoodsItemController>(GoodItemType::Cola, 0);
  engine::LogCapture log;
  goods->SetGoodsType(GoodItemType::Cola);
  EXPECT_TRUE(log.Lines().empty());
  goods->SetGoodsType(GoodItemType::Chips1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  // The text joins the object's name, the old kind and the new one, so the old value has to be
  // read before it is overwritten.
  EXPECT_EQ(log.Lines()[0].text, "Shelf_A 类型已改变:Cola=>Chips1");
  EXPECT_EQ(goods->GoodsType(), GoodItemType::Chips1);
  EXPECT_EQ(goods->ToData().goodsType, GoodItemType::Chips1);
}

TEST(GoodsItemController, StartsOutsideAnyCartAndCopiesCarryTheTemplateValues) {
  engine::World world;
  auto* tmpl = world.CreateTemplate("SM_Prop_Milk_01");
  auto* goods = tmpl->AddComponent<GoodsItemController>(GoodItemType::SM_Prop_Milk_01, 9);
  goods->score = 4;
  goods->H = 2;
  goods->S = 1;
  goods->flyTime = 0.5f;
  auto* copy = world.Instantiate(*tmpl)->GetComponent<GoodsItemController>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GoodsType(), GoodItemType::SM_Prop_Milk_01);
  EXPECT_EQ(copy->Reward(), 9);
  EXPECT_EQ(copy->score, 4);
  EXPECT_EQ(copy->H, 2);
  EXPECT_EQ(&copy->gameObject(), &copy->sceneObject());
  // -1 marks an item that is in no cart. Zero could not serve for this, since player 0 is a real
  // owner.
  EXPECT_EQ(copy->GoodsIndex(), -1);
  EXPECT_EQ(copy->GoodsOwner(), -1);
  copy->SetGoodsIndex(3);
  copy->SetGoodsOwner(0);
  EXPECT_EQ(copy->GoodsIndex(), 3);
  EXPECT_EQ(copy->GoodsOwner(), 0);
}

TEST(GoodsItemController, AttachStepFollowsThePrecedingItemOfItsLayer) {
  engine::World world;
  auto* layer = world.CreateObject("layer0");
  auto* first = world.CreateObject("first", layer);
  first->transform().SetPosition({10, 0, 0});
  auto* second = world.CreateObject("second", layer);
  world.CreateObject("third", layer);
  auto* goods = second->AddComponent<GoodsItemController>();
  goods->attachSpeed = 50;  // 1 unit per physics step of 0.02 s
  goods->attachDis = 1;

  goods->ItemAttach();  // not in a cart yet: nothing
  EXPECT_EQ(second->transform().position(), Vec3(0, 0, 0));

  goods->SetGoodsIndex(1);
  goods->ItemAttach();  // three children: two moves of one unit towards the first item
  EXPECT_EQ(goods->attachTarget.get(), first);
  ExpectNear(second->transform().position(), {2, 0, 0});

  // The gap to the first item is 10 - 9.5 = 0.5, below attachDis = 1. A full step of one unit from
  // here would overshoot to 10.5.
  second->transform().SetPosition({9.5f, 0, 0});  // within the dead zone: stays
  goods->ItemAttach();
  ExpectNear(second->transform().position(), {9.5f, 0, 0});
}
