/*
 * Covers the Utils helpers that work on the scene tree and on transforms. The fixture builds a
 * parent with five children, each with one grandchild, so a test can tell direct children from
 * deeper ones. Destruction needs a world step before it shows, while active flags change at once.
 * The movement test has no tree and uses two loose objects.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/framework/Utils.h"

using engine::SceneObject;
using engine::Vec3;

namespace {
struct Family : ::testing::Test {
  engine::World world;
  SceneObject* parent = nullptr;
  void SetUp() override {
    parent = world.CreateObject("shelf");
    for (int i = 0; i < 5; ++i) {
      auto* c = world.CreateObject("c" + std::to_string(i), parent);
      world.CreateObject("grandchild", c);
    }
  }
};
}  // namespace

TEST_F(Family, DestroyAllChildrenKeepsTheFirstReserveNumAtTheEndOfTheFrame) {
  Utils::DestroyAllChildren(parent->transform(), 2);
  EXPECT_EQ(parent->childCount(), 5u);  // deferred
  world.Step(0.02);
  ASSERT_EQ(parent->childCount(), 2u);
  EXPECT_EQ(parent->child(0)->name(), "c0");
  EXPECT_EQ(parent->child(1)->name(), "c1");
  // Without a second argument nothing is reserved, so the two children left from the first call go
  // as well.
  Utils::DestroyAllChildren(parent->transform());
  world.Step(0.02);
  EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(Family, ChildrenHelpersSeeOnlyDirectChildrenInOrder) {
  const auto list = Utils::GetAllChildren(parent->transform());
  ASSERT_EQ(list.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list[i]->sceneObject().name(), "c" + std::to_string(i));

  Utils::HideAllChildren(parent->transform());
  for (auto* t : list) {
    EXPECT_FALSE(t->sceneObject().activeSelf());
    EXPECT_TRUE(t->sceneObject().child(0)->activeSelf());  // grandchildren keep their own flag
  }
  EXPECT_TRUE(parent->activeSelf());
}

TEST_F(Family, HideOrShowFlipsOrSetsTheOwnFlag) {
  SceneObject* c = parent->child(0);
  Utils::HideOrShow(*c);
  EXPECT_FALSE(c->activeSelf());
  Utils::HideOrShow(*c);
  EXPECT_TRUE(c->activeSelf());
  Utils::HideOrShow(c->transform());
  EXPECT_FALSE(c->activeSelf());
  Utils::HideOrShow(c->transform(), true);
  Utils::HideOrShow(c->transform(), true);
  EXPECT_TRUE(c->activeSelf());
  Utils::HideOrShow(c->transform(), false);
  EXPECT_FALSE(c->activeSelf());

  // The own flag is flipped, not the state in the hierarchy.
  SceneObject* g = parent->child(1)->child(0);
  // With the parent off, g is inactive in the hierarchy while its own flag is still true. Flipping
  // the own flag gives false; a helper that looked at the hierarchy would set it to true.
  parent->SetActive(false);
  Utils::HideOrShow(*g);
  EXPECT_FALSE(g->activeSelf());
}

TEST(UtilsMove, MoveToTargetStopsWithinTheDeadZoneAndOtherwiseStepsWithoutOvershoot) {
  engine::World world;
  world.Step(0.5);  // frame time 0.5 s: at most 5 degrees of turn per step
  auto* start = world.CreateObject("start");
  auto* end = world.CreateObject("end");
  end->transform().SetRotation(engine::EulerToQuat({0, 90, 0}));

  end->transform().SetPosition({0.6f, 0, 0});  // 0.36 < 0.5: arrived
  // Arrival returns -1 and leaves the start untouched, rotation included, even though the target
  // is turned by 90 degrees.
  EXPECT_EQ(Utils::MoveToTarget(start->transform(), end->transform(), 1), -1);
  EXPECT_EQ(start->transform().position(), Vec3(0, 0, 0));
  EXPECT_NEAR(engine::AngleBetween(start->transform().rotation(), engine::QuatIdentity()), 0, 1e-3);

  end->transform().SetPosition({0.8f, 0, 0});  // 0.64: moves, but never past the target
  // The step of 1 is longer than the 0.8 that remains, so the move ends at 0.8 exactly. The turn
  // is limited separately: 5 of the 90 degrees.
  EXPECT_EQ(Utils::MoveToTarget(start->transform(), end->transform(), 1), 0);
  EXPECT_NEAR(start->transform().position().x, 0.8f, 1e-6);
  EXPECT_NEAR(engine::AngleBetween(start->transform().rotation(), engine::QuatIdentity()), 5, 1e-2);

  start->transform().SetPosition({0, 0, 0});
  end->transform().SetPosition({0, 0, 10});
  // The third argument is a distance per call, not per second: with a frame time of 0.5 s the
  // object still moves 2 units, not 1.
  EXPECT_EQ(Utils::MoveToTarget(start->transform(), end->transform(), 2), 0);
  EXPECT_NEAR(start->transform().position().z, 2, 1e-5);
}
