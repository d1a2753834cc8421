#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// A pile asleep on a platform that then drives off: it rides along asleep, as one piece,
// until the platform speeds up harder than its friction holds it or something hits it.
class RidingBodiesTest : public PhysicsTest {
 protected:
  SceneObject* floor = nullptr;
  SceneObject* platform = nullptr;
  RigidBody* carrier = nullptr;
  std::vector<RigidBody*> pile;

  void SetUp() override {
    physics.bodiesSleepAlone = true;
    floor = Floor();
  }
  // A flat platform, 0.5 high, on frictionless ground; a column of three boxes and one
  // beside it lie on it.
  void Build(bool kinematic, bool childrenOfPlatform) {
    floor->GetComponent<BoxCollider>()->friction = 0;
    platform = Box("Platform", {0, 0.25f, 0}, true, {8, 0.5f, 8});
    platform->GetComponent<BoxCollider>()->friction = 0.8f;
    carrier = platform->GetComponent<RigidBody>();
    carrier->isKinematic = kinematic;
    carrier->mass = 1000;
    carrier->interpolate = true;
    const Vec3 spots[] = {{0, 1, 0}, {0.1f, 2, 0}, {-0.1f, 3, 0.1f}, {2, 1, 1}};
    for (int i = 0; i < 4; ++i) {
      SceneObject* box = Box("Goods" + std::to_string(i), spots[i]);
      box->GetComponent<BoxCollider>()->friction = 0.8f;
      auto* body = box->GetComponent<RigidBody>();
      body->interpolate = true;
      if (childrenOfPlatform) box->SetParent(platform, true);
      pile.push_back(body);
    }
    Steps(150);  // settle and fall asleep
    for (auto* b : pile) ASSERT_TRUE(b->IsSleeping()) << b->sceneObject().name();
  }
  // Frames of 0.02 that bring the platform up to `speed` over a second (well within the
  // grip), then keep it there.
  void DriveOff(float speed, int frames) {
    for (int i = 0; i < frames; ++i) Drive(std::min(1.0f, (i + 1) * 0.02f) * speed, 0.02f);
  }
  // The pile's poses in the platform's frame, as drawn.
  std::vector<Vec3> Offsets() const {
    std::vector<Vec3> out;
    const Quat inverse = glm::inverse(platform->transform().rotation());
    for (auto* b : pile) out.push_back(inverse * (b->transform().position() - platform->transform().position()));
    return out;
  }
  // One frame of `dt` in which the platform goes at `speed` along x (and turns a little).
  void Drive(float speed, float dt, float turn = 0) {
    if (carrier->isKinematic) {
      carrier->MovePosition(platform->transform().position() + Vec3{speed * dt, 0, 0});
      if (turn != 0) carrier->MoveRotation(glm::angleAxis(turn * dt, Vec3{0, 1, 0}) * platform->transform().rotation());
    } else {
      carrier->SetVelocity({speed, carrier->velocity().y, 0});
      carrier->SetAngularVelocity({0, turn, 0});
    }
    world.Step(dt);
  }
  bool AllAsleep() const {
    for (auto* b : pile)
      if (!b->IsSleeping()) return false;
    return true;
  }
};

struct Carrier {
  const char* name;
  bool kinematic;
  bool children;  // the goods are the platform's children, as the truck's cargo is
  // Frame length. A kinematic body is moved once a step (the game's physics-step
  // callback); a dynamic one is drawn interpolated between steps, at frames that are no
  // whole step.
  float frame;
};

class RidingCarrierTest : public RidingBodiesTest, public ::testing::WithParamInterface<Carrier> {};

TEST_P(RidingCarrierTest, APileRidesAMovingCarrierAsleepAndInPlace) {
  Build(GetParam().kinematic, GetParam().children);
  const std::vector<Vec3> before = Offsets();
  bool asleep = true;
  float seconds = 0;
  // Up to 3 units/s over a second (well within the grip), then on, turning in gently.
  for (int i = 0; seconds < 3.0f; ++i) {
    const float dt = GetParam().frame;
    seconds += dt;
    Drive(std::min(seconds, 1.0f) * 3.0f, dt, std::clamp(seconds - 1.5f, 0.0f, 0.5f) * 0.6f);
    asleep = asleep && AllAsleep();
  }
  EXPECT_TRUE(asleep) << "no contact of the pile was solved on the way";
  EXPECT_EQ(physics.stats().ridingBodies, 4);
  EXPECT_GT(platform->transform().position().x, 5.0f);
  const std::vector<Vec3> after = Offsets();
  for (std::size_t i = 0; i < pile.size(); ++i)
    EXPECT_LT(glm::distance(before[i], after[i]), 0.02f) << pile[i]->sceneObject().name() << " moved on the platform";
}

INSTANTIATE_TEST_SUITE_P(Carriers, RidingCarrierTest,
                         ::testing::Values(Carrier{"Kinematic", true, false, 0.02f},
                                           Carrier{"KinematicParent", true, true, 0.02f},
                                           Carrier{"DynamicInterpolatedParent", false, true, 0.013f},
                                           Carrier{"DynamicInterpolated", false, false, 0.013f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RidingBodiesTest, ACarrierThatStartsHarderThanTheGripLetsItsRidersGoWithItsSpeed) {
  Build(true, true);
  // 0.8 × 0.8 friction holds about 6.3 units/s²; this is 50.
  Drive(1.0f, 0.02f);
  Drive(2.0f, 0.02f);
  EXPECT_FALSE(AllAsleep());
  EXPECT_EQ(physics.stats().ridingBodies, 0);
  for (auto* b : pile) EXPECT_GT(b->velocity().x, 0.5f) << b->sceneObject().name() << " was left standing";
  for (int i = 0; i < 100; ++i) Drive(2.0f, 0.02f);
  for (auto* b : pile) EXPECT_GT(b->transform().position().y, 0.4f) << "it fell through what it lay on";
}

TEST_F(RidingBodiesTest, SomethingLandingOnARidingPileWakesWhatItHitsAndTheRestRidesOn) {
  Build(true, true);
  DriveOff(1.0f, 60);
  ASSERT_EQ(physics.stats().ridingBodies, 4);
  // Onto the one beside the column, going along with the platform.
  Box("Dropped", platform->transform().position() + Vec3{2, 4, 1})->GetComponent<RigidBody>()->SetVelocity({1, 0, 0});
  bool hitWoke = false, columnSlept = true;
  for (int i = 0; i < 60; ++i) {
    Drive(1.0f, 0.02f);
    hitWoke = hitWoke || !pile[3]->IsSleeping();
    columnSlept = columnSlept && pile[0]->IsSleeping() && pile[1]->IsSleeping() && pile[2]->IsSleeping();
  }
  EXPECT_TRUE(hitWoke);
  EXPECT_TRUE(columnSlept) << "the column, which nothing reached";
  EXPECT_NEAR(pile[3]->transform().position().x - platform->transform().position().x, 2.0f, 0.3f)
      << "woken on a moving platform, it goes on with it";
}

TEST_F(RidingBodiesTest, ABoxAtRestBesideACarrierIsPushedAsSoonAsTheCarrierSetsOffSlowly) {
  SceneObject* pusher = Box("Pusher", {-1.6f, 0.5f, 0}, true, {2, 1, 2});
  auto* body = pusher->GetComponent<RigidBody>();
  body->isKinematic = true;
  RigidBody* box = Box("Loose", {0, 0.5f, 0})->GetComponent<RigidBody>();
  Steps(150);
  ASSERT_TRUE(box->IsSleeping());
  // Half a unit a second: well under what wakes a body hit by another goods item.
  for (int i = 0; i < 100; ++i) {
    body->MovePosition(pusher->transform().position() + Vec3{0.01f, 0, 0});
    Steps(1);
  }
  EXPECT_GT(box->position().x, 0.5f) << "held fixed, it let the carrier pass through it";
}

TEST_F(RidingBodiesTest, WithoutRidingAPileWakesWhenItsCarrierMoves) {
  physics.restingBodiesRide = false;
  Build(true, false);
  DriveOff(1.0f, 60);
  EXPECT_FALSE(AllAsleep());
  EXPECT_EQ(physics.stats().ridingBodies, 0);
}

}  // namespace
}  // namespace engine::test
