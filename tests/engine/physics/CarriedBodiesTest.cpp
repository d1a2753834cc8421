// Bodies below a body that physics moves: its write-back and its interpolated pose carry
// them without placing them again.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

enum class CarrierKind { Interpolated, WrittenBack };

struct CarriedCase {
  const char* name;
  CarrierKind kind;
};
void PrintTo(const CarriedCase& c, std::ostream* os) { *os << c.name; }

class CarriedPile : public PhysicsTest, public ::testing::WithParamInterface<CarriedCase> {};

// A pile resting on the floor, parented to a carrier that keeps moving beside it (a
// truck's goods are its children however they lie). Frames of 1/60 s against steps of
// 1/50 s make every frame's interpolated pose a new one.
TEST_P(CarriedPile, StaysAsleepAndInPlaceWhileItsCarrierMoves) {
  Floor();
  SceneObject* carrier = Box("Carrier", {-6, 0.5f, 0});
  auto* carrierBody = carrier->GetComponent<RigidBody>();
  carrierBody->useGravity = false;
  carrierBody->interpolate = GetParam().kind == CarrierKind::Interpolated;
  std::vector<SceneObject*> pile;
  for (int i = 0; i < 3; ++i) {
    SceneObject* box = Box("Goods" + std::to_string(i), {4, 0.5f + i * 1.0f, 0});
    box->GetComponent<RigidBody>()->interpolate = true;
    box->SetParent(carrier, true);
    pile.push_back(box);
  }
  for (int i = 0; i < 240 && !pile.back()->GetComponent<RigidBody>()->IsSleeping(); ++i) world.Step(1.0 / 60);
  for (auto* box : pile) ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping()) << box->name();

  std::vector<Vec3> rested;
  for (auto* box : pile) rested.push_back(box->transform().position());
  for (int frame = 0; frame < 120; ++frame) {
    carrierBody->SetVelocity({1.0f, 0.3f, 0});
    world.Step(1.0 / 60);
    for (std::size_t i = 0; i < pile.size(); ++i) {
      ASSERT_TRUE(pile[i]->GetComponent<RigidBody>()->IsSleeping()) << pile[i]->name() << " frame " << frame;
      ASSERT_LT(glm::distance(pile[i]->transform().position(), rested[i]), 1e-4f) << pile[i]->name();
    }
  }
  EXPECT_GT(glm::distance(carrier->transform().position(), Vec3{-6, 0.5f, 0}), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Carriers, CarriedPile,
                         ::testing::Values(CarriedCase{"Interpolated", CarrierKind::Interpolated},
                                           CarriedCase{"WrittenBack", CarrierKind::WrittenBack}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moving the carrier by game code still moves what it carries.
TEST_F(PhysicsTest, ABodyBelowATeleportedCarrierGoesWithIt) {
  Floor();
  SceneObject* carrier = Box("Carrier", {-6, 0.5f, 0});
  carrier->GetComponent<RigidBody>()->isKinematic = true;
  SceneObject* box = Box("Goods", {4, 0.5f, 0});
  box->SetParent(carrier, true);
  Steps(100);
  carrier->transform().SetPosition({-6, 0.5f, 10});
  Steps(1);
  EXPECT_NEAR(box->GetComponent<RigidBody>()->position().z, 10.0f, 0.05f);
}

}  // namespace
}  // namespace engine::test
