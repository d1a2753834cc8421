/*
 * Checks the cubic curve along which goods fly from their starting place to an anchor. SetItem
 * fixes the start and its direction, while the end is worked out from the anchor whenever the
 * curve is evaluated, so a moving target is still hit. EndMove then puts the item on that end
 * point.
 */
#include "game/shopping/BezierCurve.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

using engine::Vec3;
using Velmora::Orvel::Scripts::BezierCurve;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct BezierCurveTest : ::testing::Test {
  engine::World world;
  engine::SceneObject* item = world.CreateObject("Cola");
  engine::SceneObject* anchor = world.CreateObject("anchor");
  BezierCurve curve;

  void SetUp() override {
    item->transform().SetPosition({1, 2, 3});
    // Tilted item: the start leaves along its own up axis, not the world's.
    item->transform().SetEulerAngles({0, 0, 90});
    anchor->transform().SetPosition({10, 0, -4});
    curve.SetItem(item);
    // Raises the end above the anchor: the anchor at height 0 gives an end at height 2.
    curve.offsetH = 2;
    curve.SetRoot(anchor);
  }
};
}  // namespace

TEST_F(BezierCurveTest, EndsAndMiddleOfTheCubic) {
  const Vec3 p0{1, 2, 3};
  const Vec3 p1 = p0 + item->transform().up() * 5.0f;
  const Vec3 p3{10, 2, -4};
  const Vec3 p2 = p3 + Vec3(0, 5, 0);
  ExpectNear(curve.p1(), p1);
  // Parameters outside 0 to 1 are held at the ends, so a frame that overshoots the flight time
  // does not carry the item past its target.
  for (float t : {0.0f, -0.5f}) ExpectNear(curve.Evaluate(t), p0);
  for (float t : {1.0f, 1.01f, 3.0f}) ExpectNear(curve.Evaluate(t), p3);
  // At one half the cubic weights are 1/8, 3/8, 3/8 and 1/8.
  ExpectNear(curve.Evaluate(0.5f), (p0 + 3.0f * p1 + 3.0f * p2 + p3) / 8.0f);
  EXPECT_EQ(curve.Item(), item);
  EXPECT_EQ(curve.Root(), anchor);
}

TEST_F(BezierCurveTest, EndFollowsTheAnchorWhileTheStartStaysFixed) {
  item->transform().SetPosition({50, 50, 50});  // moving the item after SetItem changes nothing
  anchor->transform().SetPosition({0, 1, 0});
  anchor->transform().SetEulerAngles({90, 0, 0});  // a tipped anchor: its up is no longer the world's
  const Vec3 up = anchor->transform().up();
  // The offset follows the anchor's own up axis, as does the second control point, 5 further along
  // it.
  const Vec3 end = Vec3(0, 1, 0) + up * 2.0f;
  ExpectNear(curve.Evaluate(0), {1, 2, 3});
  ExpectNear(curve.Evaluate(1), end);
  const Vec3 p1 = curve.p1();
  ExpectNear(curve.Evaluate(0.5f), (Vec3(1, 2, 3) + 3.0f * p1 + 3.0f * (end + up * 5.0f) + end) / 8.0f);

  curve.EndMove();
  // The item was left at 50, 50, 50, so only EndMove can have brought it here.
  ExpectNear(item->transform().position(), end);
}
