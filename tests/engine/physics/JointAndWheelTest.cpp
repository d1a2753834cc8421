#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/Log.h"

namespace engine::test {
namespace {

// World position of a joint's anchor on its own body and on the connected body.
std::pair<Vec3, Vec3> AnchorEnds(const HingeJoint& joint) {
  const Vec3 own = joint.transform().TransformPoint(joint.anchor);
  const Vec3 other = joint.connectedBody->transform().TransformPoint(joint.connectedAnchor);
  return {own, other};
}

class HingeTest : public PhysicsTest {
 protected:
  // A fixed post with a plank hinged to its side, the way cart layers hang together.
  void SetUp() override {
    post = Box("Post", {0, 5, 0});
    post->GetComponent<RigidBody>()->isKinematic = true;
    plank = Box("Plank", {1.5f, 5, 0}, true, {2, 0.2f, 1});
  }
  HingeJoint* Join() {
    auto* joint = plank->AddComponent<HingeJoint>();
    joint->connectedBody = post->GetComponent<RigidBody>();
    joint->anchor = {-1, 0, 0};
    joint->axis = {0, 0, 1};
    return joint;
  }
  SceneObject* post = nullptr;
  SceneObject* plank = nullptr;
};

TEST_F(HingeTest, HingedBodiesStayJoinedWhileSwinging) {
  HingeJoint* joint = Join();
  Steps(100);
  ASSERT_TRUE(joint->jointed());
  auto [own, other] = AnchorEnds(*joint);
  EXPECT_LT(glm::distance(own, other), 0.02f);
  // It swung down about the hinge: the free end is now below the anchor.
  EXPECT_LT(plank->transform().TransformPoint({1, 0, 0}).y, 4.0f);
  EXPECT_NEAR(plank->transform().position().z, 0.0f, 0.01f);  // only turns about z
}

TEST_F(HingeTest, JointMadeAtRunTimeAndItsConnectedBodyChanged) {
  Steps(10);
  EXPECT_LT(plank->transform().position().y, 5.0f);  // falling freely
  plank->transform().SetPosition({1.5f, 5, 0});
  plank->GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
  HingeJoint* joint = Join();
  Steps(1);
  EXPECT_TRUE(joint->jointed());
  EXPECT_EQ(physics.stats().joints, 1);
  // Reconnect to a second post: the joint follows the handle.
  SceneObject* post2 = Box("Post2", {1.5f, 5, 3});
  post2->GetComponent<RigidBody>()->isKinematic = true;
  plank->transform().SetPosition({2.5f, 5, 3});
  joint->connectedBody = post2->GetComponent<RigidBody>();
  Steps(60);
  auto [own, other] = AnchorEnds(*joint);
  EXPECT_LT(glm::distance(own, other), 0.02f);
  EXPECT_NEAR(own.z, 3.0f, 0.02f);
  // The connected body going away leaves the joint on the world.
  world.Destroy(post2);
  Steps(2);
  EXPECT_TRUE(joint->jointed());
}

TEST_F(HingeTest, JointWithoutABodyOnItsObjectWarnsOnce) {
  SceneObject* loose = world.CreateObject("Loose");
  loose->AddComponent<HingeJoint>()->connectedBody = post->GetComponent<RigidBody>();
  LogCapture log;
  Steps(5);
  EXPECT_EQ(log.Count("HingeJoint on 'Loose' needs a RigidBody on the same object"), 1);
  loose->AddComponent<RigidBody>();
  Steps(1);
  EXPECT_TRUE(loose->GetComponent<HingeJoint>()->jointed());
  // A body that is only switched off is no mistake: the joint lets go and waits quietly.
  SceneObject* resting = world.CreateObject("Resting");
  resting->AddComponent<RigidBody>()->SetEnabled(false);
  auto* waiting = resting->AddComponent<HingeJoint>();
  waiting->connectedBody = post->GetComponent<RigidBody>();
  Steps(5);
  EXPECT_FALSE(waiting->jointed());
  EXPECT_EQ(log.Count("HingeJoint on 'Resting' needs a RigidBody on the same object"), 0);
  resting->GetComponent<RigidBody>()->SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(waiting->jointed());
}

TEST_F(HingeTest, CollidersAddedOrRemovedLaterKeepTheJointOnItsAnchors) {
  HingeJoint* joint = Join();
  Steps(50);
  // Each moves its body's centre of mass: the plank's out to its free end, the post's up.
  SceneObject* load = world.CreateObject("Load", plank);
  load->transform().SetLocalPosition({1, 0, 0});
  load->AddComponent<BoxCollider>();
  SceneObject* cap = world.CreateObject("Cap", post);
  cap->transform().SetLocalPosition({0, 1.5f, 0});
  cap->AddComponent<BoxCollider>()->size = {1, 2, 1};
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    auto [own, other] = AnchorEnds(*joint);
    ASSERT_LT(glm::distance(own, other), 0.02f) << "step " << i;
  }
  load->GetComponent<BoxCollider>()->SetEnabled(false);
  world.DestroyImmediate(cap);
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    auto [own, other] = AnchorEnds(*joint);
    ASSERT_LT(glm::distance(own, other), 0.02f) << "step " << i << " after removal";
  }
  EXPECT_NEAR(post->transform().position().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, CopyOfATemplateKeepsItsJointsOnTheCopiedBodies) {
  SceneObject* stack = world.CreateTemplate("Stack");
  SceneObject* base = world.CreateObject("Layer0", stack);
  base->AddComponent<BoxCollider>();
  base->AddComponent<RigidBody>()->isKinematic = true;
  SceneObject* layer = world.CreateObject("Layer1", stack);
  layer->transform().SetLocalPosition({0, 1, 0});
  layer->AddComponent<BoxCollider>();
  layer->AddComponent<RigidBody>();
  auto* joint = layer->AddComponent<HingeJoint>();
  joint->connectedBody = base->GetComponent<RigidBody>();
  joint->anchor = {0, -0.5f, 0};

  SceneObject* a = world.Instantiate(*stack, {0, 5, 0}, QuatIdentity());
  SceneObject* b = world.Instantiate(*stack, {10, 5, 0}, QuatIdentity());
  Steps(5);
  EXPECT_EQ(physics.stats().joints, 2);  // the template itself is never simulated
  for (SceneObject* copy : {a, b}) {
    auto* copiedJoint = copy->FindChild("Layer1")->GetComponent<HingeJoint>();
    EXPECT_EQ(copiedJoint->connectedBody.get(), copy->FindChild("Layer0")->GetComponent<RigidBody>());
  }
  // Moving one copy's base drags only its own layer along.
  a->FindChild("Layer0")->transform().SetPosition({0, 5, 4});
  Steps(100);
  auto [own, other] = AnchorEnds(*a->FindChild("Layer1")->GetComponent<HingeJoint>());
  EXPECT_LT(glm::distance(own, other), 0.05f);
  EXPECT_NEAR(own.z, 4.0f, 0.05f);
  EXPECT_NEAR(b->FindChild("Layer1")->transform().position().z, 0.0f, 0.01f);
}

class WheelTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor(200);
    truck = world.CreateObject("Truck");
    truck->transform().SetPosition({0, 1.0f, 0});
    truck->AddComponent<BoxCollider>()->size = {2, 0.5f, 4};
    truck->AddComponent<RigidBody>()->mass = 800;
    for (Vec3 corner : {Vec3(-1, 0, 1.5f), Vec3(1, 0, 1.5f), Vec3(-1, 0, -1.5f), Vec3(1, 0, -1.5f)}) {
      SceneObject* w = world.CreateObject("Wheel", truck);
      w->transform().SetLocalPosition(corner);
      auto* wheel = w->AddComponent<WheelCollider>();
      wheel->radius = 0.4f;
      wheel->suspensionDistance = 0.3f;
      wheels.push_back(wheel);
    }
    Steps(100);  // settle on the suspension
  }
  void Drive(float motor, float brake) {
    for (auto* w : wheels) w->motorTorque = motor, w->brakeTorque = brake;
  }
  SceneObject* truck = nullptr;
  std::vector<WheelCollider*> wheels;
};

TEST_F(PhysicsTest, WheelWithoutABodyWarnsOnceAndHangsAtFullTravel) {
  SceneObject* w = world.CreateObject("LooseWheel");
  w->transform().SetPosition({0, 2, 0});
  auto* wheel = w->AddComponent<WheelCollider>();
  LogCapture log;
  Steps(3);
  EXPECT_EQ(log.Count("WheelCollider on 'LooseWheel' has no RigidBody on its object or above"), 1);
  Vec3 p;
  Quat r;
  wheel->GetWorldPose(p, r);
  EXPECT_NEAR(p.y, 2.0f - wheel->suspensionDistance, 1e-5f);
  EXPECT_FALSE(wheel->isGrounded());
}

TEST_F(WheelTest, TruckRestsOnItsWheels) {
  EXPECT_EQ(physics.stats().vehicles, 1);
  for (auto* w : wheels) EXPECT_TRUE(w->isGrounded());
  const float y = truck->transform().position().y;
  EXPECT_GT(y, 0.4f);  // held up by the wheels, the box itself is clear of the floor
  EXPECT_LT(y, 1.0f);
  EXPECT_NEAR(truck->transform().position().z, 0.0f, 0.01f);
}

TEST_F(WheelTest, WheelsStandOnlyOnWhatTheirChassisMayTouch) {
  const float y = truck->transform().position().y;
  // A kerb under the wheels, on a layer the truck's ignores, then on one it touches.
  SceneObject* kerb = Box("Kerb", {0, 0.15f, 0}, /*body=*/false, {6, 0.3f, 6});
  kerb->SetLayer(12);
  physics.IgnoreLayerCollision(12, truck->layer());
  Steps(50);
  EXPECT_NEAR(truck->transform().position().y, y, 0.02f);
  physics.IgnoreLayerCollision(12, truck->layer(), false);
  Steps(50);
  EXPECT_NEAR(truck->transform().position().y, y + 0.3f, 0.05f);
}

// A parked truck and the goods on it share one island: both must be able to sleep.
TEST_F(WheelTest, APileOnAParkedTruckFallsAsleepWakesWhenHitAndTheTruckStillDrives) {
  std::vector<RigidBody*> pile;
  for (int i = 0; i < 3; ++i) {
    SceneObject* box = Box("Goods" + std::to_string(i), {0, 1.8f + 0.5f * i, -1.0f + 0.6f * i}, true, {0.4f, 0.4f, 0.4f});
    box->SetParent(truck, true);  // as the cargo volume does with what it holds
    pile.push_back(box->GetComponent<RigidBody>());
  }
  auto allAsleep = [&] {
    for (auto* b : pile)
      if (!b->IsSleeping()) return false;
    return truck->GetComponent<RigidBody>()->IsSleeping();
  };
  int steps = 0;
  while (!allAsleep() && steps < 500) Steps(1), ++steps;
  ASSERT_TRUE(allAsleep()) << "still awake after " << steps << " steps";
  const std::vector<Vec3> rested = {pile[0]->position(), pile[1]->position(), pile[2]->position()};
  Steps(100);  // asleep, nothing creeps
  for (int i = 0; i < 3; ++i) EXPECT_LT(glm::distance(pile[i]->position(), rested[i]), 1e-5f);
  // Something dropped on the pile wakes it.
  Box("Dropped", {0, 3.5f, -1.0f}, true, {0.4f, 0.4f, 0.4f});
  int woke = -1;
  for (int i = 0; i < 100 && woke < 0; ++i) {
    Steps(1);
    if (!pile[0]->IsSleeping()) woke = i;
  }
  EXPECT_GE(woke, 0);
  // Asleep again, the truck still drives off when told to.
  while (!allAsleep() && steps < 1000) Steps(1), ++steps;
  const float z = truck->transform().position().z;
  Drive(1000, 0);
  Steps(100);
  EXPECT_GT(truck->transform().position().z, z + 1.0f);
}

TEST_F(WheelTest, MotorTorqueDrivesForwardAndBrakeTorqueStops) {
  Drive(1000, 0);
  Steps(150);
  const Vec3 moved = truck->transform().position();
  EXPECT_GT(moved.z, 3.0f);
  EXPECT_NEAR(moved.x, 0.0f, 0.2f);
  const float speed = truck->GetComponent<RigidBody>()->velocity().z;
  EXPECT_GT(speed, 2.0f);
  EXPECT_GT(wheels[0]->rpm(), 10.0f);

  Drive(0, 2000);
  Steps(200);
  EXPECT_LT(std::fabs(truck->GetComponent<RigidBody>()->velocity().z), 0.05f);
  const float stoppedAt = truck->transform().position().z;
  Steps(50);
  EXPECT_NEAR(truck->transform().position().z, stoppedAt, 0.01f);
}

TEST_F(WheelTest, WheelPoseFollowsTheRollingWheel) {
  Vec3 p0;
  Quat r0;
  wheels[0]->GetWorldPose(p0, r0);
  const Vec3 mount = wheels[0]->transform().position();
  EXPECT_NEAR(p0.x, mount.x, 0.01f);
  EXPECT_NEAR(p0.z, mount.z, 0.01f);
  EXPECT_LT(p0.y, mount.y);             // hanging below its mount
  EXPECT_NEAR(p0.y, 0.4f, 0.03f);        // centre one radius above the floor
  Drive(300, 0);
  Steps(10);
  Vec3 p1;
  Quat r1;
  wheels[0]->GetWorldPose(p1, r1);
  EXPECT_GT(p1.z, p0.z);
  // Spinning about its axle (x): the wheel's forward tips down as it rolls forward.
  const Vec3 forward = r1 * kForward;
  EXPECT_GT(AngleBetween(r0, r1), 1.0f);
  EXPECT_NEAR(forward.x, 0.0f, 0.01f);
  // Steering turns the pose about the vertical.
  wheels[0]->steerAngle = 20;
  Drive(0, 0);
  Steps(2);
  Vec3 p2;
  Quat r2;
  wheels[0]->GetWorldPose(p2, r2);
  EXPECT_LT((r2 * kRight).z, -0.2f);  // positive steering turns the front to the right
}

}  // namespace
}  // namespace engine::test
