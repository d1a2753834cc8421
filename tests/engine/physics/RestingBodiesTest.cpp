#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// A pile where each body sleeps on its own: what lands on it wakes what it hits and what
// lies on that, not the whole heap.
class RestingBodiesTest : public PhysicsTest {
 protected:
  void SetUp() override {
    physics.bodiesSleepAlone = true;
    Floor();
  }
  // A row of `n` boxes on the floor, touching side by side, and a second box on the first.
  std::vector<RigidBody*> Row(int n) {
    std::vector<RigidBody*> row;
    for (int i = 0; i < n; ++i)
      row.push_back(Box("Row" + std::to_string(i), {1.0f * i, 0.5f, 0})->GetComponent<RigidBody>());
    row.push_back(Box("OnFirst", {0, 1.5f, 0})->GetComponent<RigidBody>());
    return row;
  }
  static bool AllAsleep(const std::vector<RigidBody*>& bodies) {
    for (auto* b : bodies)
      if (!b->IsSleeping()) return false;
    return true;
  }
  int StepsUntilAsleep(const std::vector<RigidBody*>& bodies, int most) {
    int steps = 0;
    while (!AllAsleep(bodies) && steps < most) Steps(1), ++steps;
    return steps;
  }
};

TEST_F(RestingBodiesTest, AHitWakesWhatItHitsAndWhatLiesOnItButNotTheRestOfThePile) {
  std::vector<RigidBody*> row = Row(6);
  ASSERT_LT(StepsUntilAsleep(row, 200), 200);  // within 2 s of nothing moving
  const Vec3 far = row[5]->position();
  Box("Dropped", {0.2f, 6, 0});  // onto the box lying on the first
  bool woke = false, farWoke = false;
  for (int i = 0; i < 80; ++i) {
    Steps(1);
    woke = woke || !row[6]->IsSleeping();
    farWoke = farWoke || !row[5]->IsSleeping();
  }
  EXPECT_TRUE(woke) << "the box that was hit";
  EXPECT_FALSE(farWoke) << "the far end of the row, which nothing reached";
  EXPECT_LT(glm::distance(row[5]->position(), far), 1e-6f);
}

TEST_F(RestingBodiesTest, WhatLiesOnABodyFallsWhenTheGameMovesThatBodyAway) {
  std::vector<RigidBody*> row = Row(2);
  ASSERT_LT(StepsUntilAsleep(row, 200), 200);
  row[0]->transform().SetPosition({0, 0.5f, 5});  // pulled from under the top box
  Steps(60);
  EXPECT_LT(row[2]->position().y, 1.0f) << "the box on it fell instead of hanging in the air";
}

TEST_F(RestingBodiesTest, ARestingBodyTakesPushesAndSettingsAsAnAwakeOneDoes) {
  std::vector<RigidBody*> row = Row(1);
  ASSERT_LT(StepsUntilAsleep(row, 200), 200);
  row[0]->AddForce({0, 10, 0}, ForceMode::Impulse);
  Steps(2);
  EXPECT_GT(row[0]->velocity().y, 1.0f) << "the push was not lost to a body held fixed";
  ASSERT_LT(StepsUntilAsleep(row, 600), 600);
  row[1]->mass = 4;
  row[1]->useGravity = false;
  row[1]->SetVelocity({0, 1, 0});
  Steps(25);
  EXPECT_GT(row[1]->position().y, 1.9f);
}

TEST_F(RestingBodiesTest, ABodyWokenOutsideAStepAndDestroyedBeforeTheNextLeavesNothingBehind) {
  std::vector<RigidBody*> row = Row(2);
  ASSERT_LT(StepsUntilAsleep(row, 200), 200);
  physics.IgnoreLayerCollision(3, 4);  // the layer matrix changed: every body wakes
  world.DestroyImmediate(&row[2]->sceneObject());
  Steps(5);
  EXPECT_FALSE(row[0]->IsSleeping());
}

TEST_F(RestingBodiesTest, WithTheSettingOffBodiesTouchingEachOtherSleepTogether) {
  std::vector<RigidBody*> row = Row(3);
  ASSERT_LT(StepsUntilAsleep(row, 200), 200);
  physics.bodiesSleepAlone = false;
  Box("Dropped", {0, 6, 0});
  bool allWoke = false;
  for (int i = 0; i < 80 && !allWoke; ++i) {
    Steps(1);
    allWoke = !row[2]->IsSleeping();
  }
  EXPECT_TRUE(allWoke) << "one island";
}

}  // namespace
}  // namespace engine::test
