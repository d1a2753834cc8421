/*
 * Checks what the wheel passes to its collider, how its model follows the collider's pose, how the
 * model rolls when that pose is not taken over, and how the physics moves to a new parent object.
 * The model is a separate object, so it moves only when the wheel or a test moves it. Rolling is
 * worked out from the model's movement since the frame before, so in those tests the order of
 * moves and steps decides the result.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/loading/Wheel.h"

using engine::Vec3;
using Velmora::Orvel::Scripts::Wheel;

namespace {

// A wheel hanging free (no body: its pose is its mount, one suspension travel lower),
// with a model to follow it.
class WheelFixture : public testing::Test {
 protected:
  void SetUp() override {
    world.Service<engine::PhysicsWorld>();
    world.RegisterScene("wheel", [this](engine::World& w) {
      auto* mount = w.CreateObject("Wheel");
      wheel = Wheel::AddTo(*mount);
      wheel->wheelCollider->radius = 0.5f;
      model = w.CreateObject("Model");
      wheel->wheelModel = model;
    });
    world.LoadScene("wheel");
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 50);
  }
  // Rolls by estimate only: the model is placed by hand between frames.
  void RollByHand() {
    wheel->updateRotation = false;
    wheel->updatePosition = false;
  }
  float ModelPitch() {
    float x = model->transform().localEulerAngles().x;
    // An angle of 342 comes back as -18, so backward rolls compare as negative numbers and one
    // just below 360 reads as nearly 0.
    return x > 180 ? x - 360 : x;
  }

  engine::World world;
  Wheel* wheel = nullptr;
  engine::SceneObject* model = nullptr;
};

TEST_F(WheelFixture, AddingAWheelBringsItsColliderAndSteeringGoesThroughTheInversion) {
  ASSERT_TRUE(wheel->wheelCollider);
  EXPECT_EQ(wheel->wheelCollider.get(), wheel->sceneObject().GetComponent<engine::WheelCollider>());
  // Full steering is 25 degrees: 0.4 gives 10, and an inverted wheel turns that into -10.
  struct Case {
    bool invert;
    float percent, angle;
  } cases[] = {{false, 0.4f, 10}, {true, 0.4f, -10}, {false, -1, -25}, {true, 1, -25}};
  for (const auto& c : cases) {
    wheel->invertAngle = c.invert;
    wheel->SetSteerPercent(c.percent);
    EXPECT_FLOAT_EQ(wheel->wheelCollider->steerAngle, c.angle);
    EXPECT_FLOAT_EQ(wheel->steerAngle(), c.angle) << "reading does not undo the inversion";
  }
  // The wheel is still inverted from the last case, and the torques keep their sign all the same.
  wheel->SetMotorTorque(300);
  wheel->SetBrakeTorque(40);
  EXPECT_FLOAT_EQ(wheel->wheelCollider->motorTorque, 300);
  EXPECT_FLOAT_EQ(wheel->brakeTorque(), 40);
}

TEST_F(WheelFixture, TheModelTakesTheCollidersPose) {
  wheel->sceneObject().transform().SetPosition({1, 2, 3});
  wheel->sceneObject().transform().SetEulerAngles({0, 90, 0});
  Step(2);
  Vec3 p;
  engine::Quat r;
  wheel->wheelCollider->GetWorldPose(p, r);
  EXPECT_NEAR(glm::distance(model->transform().position(), p), 0, 1e-4f);
  // Compared by the angle between them, not by components, because a quaternion and its negation
  // are the same rotation.
  EXPECT_NEAR(engine::AngleBetween(model->transform().rotation(), r), 0, 0.01f);
}

TEST_F(WheelFixture, WithoutTheCollidersRotationTheModelRollsByTheDistanceItMovedAlongTheWheel) {
  RollByHand();
  Step();  // the first step starts from the origin, where the model stands
  EXPECT_NEAR(ModelPitch(), 0, 1e-3f);
  // 0.314 forward on a wheel of radius 0.5: 0.314 / 0.5 / 3.14 * 180 = 36 degrees.
  model->transform().SetPosition({0, 0.7f, 0.314f});
  Step();
  EXPECT_NEAR(ModelPitch(), 36, 1e-3f);
  // From z 0.314 back to 0 is a move of -0.314, so -36 degrees are added to the 36 already there.
  // The estimate adds up; it is not set from the position.
  model->transform().SetPosition({0, 0.7f, 0});
  Step();
  EXPECT_NEAR(ModelPitch(), 0, 1e-3f) << "backwards turns it back by 36";
  // Sideways movement does not roll it, and it never steers.
  model->transform().SetPosition({2, 0.7f, 0});
  Step();
  EXPECT_NEAR(ModelPitch(), 0, 1e-3f);
  EXPECT_NEAR(model->transform().localEulerAngles().y, 0, 1e-3f);
}

TEST_F(WheelFixture, TheFirstEstimateCountsTheWholeOffsetFromTheOrigin) {
  RollByHand();
  model->transform().SetPosition({0, 5, -0.157f});  // half of 0.314, backwards; height ignored
  // No frame ran before the move, so the remembered position is still the origin: -0.157 / 0.5 /
  // 3.14 * 180 = -18.
  Step();
  EXPECT_NEAR(ModelPitch(), -18, 1e-3f);
}

TEST_F(WheelFixture, PullingUpMovesThePhysicsIntoANewObjectAndLeavesThisOneAsTheModel) {
  auto* parent = world.CreateObject("Truck");
  // Taken before PullUp, which removes the Wheel from this object. The fixture's wheel pointer
  // must not be used after that call, while the object itself lives on as the model.
  auto& self = wheel->sceneObject();
  self.SetParent(parent, false);
  self.transform().SetLocalPosition({1, 0.5f, 2});
  wheel->PullUp();
  // The new object takes this one's place under the parent and does not stand beside it, so the
  // count stays at one.
  ASSERT_EQ(parent->childCount(), 1u);
  engine::SceneObject* holder = parent->child(0);
  EXPECT_EQ(holder->name(), "Wheel");
  EXPECT_EQ(holder->transform().localPosition(), Vec3(1, 0.5f, 2));
  auto* moved = holder->GetComponent<Wheel>();
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved->wheelCollider.get(), nullptr);
  EXPECT_EQ(moved->wheelModel.get(), &self);
  EXPECT_EQ(self.parent(), holder);
  EXPECT_EQ(self.GetComponent<Wheel>(), nullptr);
  EXPECT_EQ(self.GetComponent<engine::WheelCollider>(), nullptr);
  // The parent stands at the origin, so the world position equals the local one given above.
  EXPECT_EQ(self.transform().position(), Vec3(1, 0.5f, 2)) << "the model stays where it was";
}

}  // namespace
