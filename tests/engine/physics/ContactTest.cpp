#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/HingeJoint.h"
#include "engine/platform/Log.h"

namespace engine::test {
namespace {

using Events = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    volume = Trigger("Volume", {0, 0, 0});
    volumeLog = volume->AddComponent<ContactLog>();
    mover = Box("Mover", {-5, 0, 0});
    auto* rb = mover->GetComponent<RigidBody>();
    // There is no floor in this setup, so with gravity on the mover would start to fall at the
    // first step and drift from the positions the tests rely on.
    rb->useGravity = false;
    moverLog = mover->AddComponent<ContactLog>();
  }
  SceneObject* volume = nullptr;
  SceneObject* mover = nullptr;
  ContactLog* volumeLog = nullptr;
  ContactLog* moverLog = nullptr;
};

TEST_F(TriggerTest, BodyMovingThroughReportsEnterAndExitOnceToBothSides) {
  // The mover's half width is 0.5, so the overlap lasts from x = -1.5 to x = 1.5 and the run ends
  // well clear of it at x = 5.
  mover->GetComponent<RigidBody>()->SetVelocity({5, 0, 0});
  Steps(100);  // 10 units: in one side, out the other
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover", "exit:Mover"}));
  EXPECT_EQ(moverLog->events, (Events{"enter:Volume", "exit:Volume"}));
}

TEST_F(TriggerTest, TeleportsIntoAndOutOfTheVolumeAreReported) {
  // Steps once outside the volume first, so the jump is made by a body that is already simulated.
  Steps(2);
  mover->transform().SetPosition({0.5f, 0, 0});
  Steps(3);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover"}));
  mover->transform().SetPosition({0, 0.5f, 0});  // still inside
  Steps(3);
  mover->transform().SetPosition({8, 0, 0});  // jumped across and out
  Steps(3);
  mover->transform().SetPosition({-0.2f, 0, 0});  // and back in
  Steps(3);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover", "exit:Mover", "enter:Mover"}));
  EXPECT_EQ(moverLog->events, (Events{"enter:Volume", "exit:Volume", "enter:Volume"}));
}

TEST_F(TriggerTest, StaticVolumeIgnoresStaticColliders) {
  // The shelf overlaps the volume, but neither has a body. The mover stays at x = -5 and adds no
  // events of its own.
  Box("Shelf", {0.5f, 0, 0}, /*body=*/false);
  Steps(5);
  EXPECT_TRUE(volumeLog->events.empty());
}

TEST_F(TriggerTest, KinematicBodyTriggersAVolume) {
  mover->GetComponent<RigidBody>()->isKinematic = true;
  mover->transform().SetPosition({0, 0, 0});
  Steps(2);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover"}));
}

TEST_F(TriggerTest, DeactivatingOrDisablingInsideReportsExit) {
  mover->transform().SetPosition({0, 0, 0});
  Steps(2);
  mover->SetActive(false);
  Steps(2);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover", "exit:Mover"}));
  mover->SetActive(true);
  Steps(2);
  // The object stays active here, unlike above, so this covers a second way for a collider to
  // leave the simulation.
  mover->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover", "exit:Mover", "enter:Mover", "exit:Mover"}));
  // The collider's own object is still active and hears it too.
  ASSERT_FALSE(moverLog->events.empty());
  // Compares the last entry alone, which leaves open what the mover heard while it was inactive.
  EXPECT_EQ(moverLog->events.back(), "exit:Volume");
}

TEST_F(TriggerTest, DestroyedColliderEndsItsPairsWithoutCallbacks) {
  mover->transform().SetPosition({0, 0, 0});
  Steps(2);
  // Destroy() takes effect at the end of the frame, so the further steps run without the mover.
  // The pair must be gone by then although no exit was delivered.
  world.Destroy(mover);
  Steps(3);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover"}));
  EXPECT_EQ(physics.stats().touchingPairs, 0);
}

TEST_F(TriggerTest, CallbackDestroyingTheOtherObjectStopsItsDelivery) {
  // The volume's handler destroys the mover at once; the mover must hear nothing.
  volumeLog->onEnter = [this](Collider& other) { world.DestroyImmediate(&other.sceneObject()); };
  mover->transform().SetPosition({0, 0, 0});
  LogCapture log;
  Steps(3);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover"}));
  // The mover's log went with the mover and can't be read, so an empty engine log stands in as
  // evidence that delivery raised no complaint.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TriggerTest, ErrorInACallbackIsLoggedAndOthersStillRun) {
  // ContactLog records the event before it calls onEnter, so the throw comes after the volume's
  // own entry is stored.
  volumeLog->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
  mover->transform().SetPosition({0, 0, 0});
  LogCapture log;
  Steps(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ContactLog.OnTriggerEnter: boom"));
  EXPECT_EQ(moverLog->events, (Events{"enter:Volume"}));
}

TEST_F(TriggerTest, VolumeOnAMovingBodyFindsWhatItReaches) {
  // A cargo volume carried by a truck's body.
  SceneObject* truck = Box("Truck", {-10, 0, 0});
  truck->GetComponent<RigidBody>()->useGravity = false;
  SceneObject* cargo = Trigger("Cargo", {0, 0, 0});
  // With false the cargo keeps its local position and lands on the truck at x = -10. Had it kept
  // its world position, it would sit 10 units from the truck and miss the goods later.
  cargo->SetParent(truck, false);
  auto* cargoLog = cargo->AddComponent<ContactLog>();
  SceneObject* goods = Box("Goods", {-5, 0, 3}, /*body=*/true);
  goods->GetComponent<RigidBody>()->useGravity = false;
  Steps(2);
  // The truck's own box lies inside the cargo volume, yet carrier and volume share one body and
  // report nothing.
  EXPECT_TRUE(cargoLog->events.empty());
  truck->transform().SetPosition({-5, 0, 3});
  Steps(2);
  EXPECT_EQ(cargoLog->events, (Events{"enter:Goods"}));
}

TEST_F(TriggerTest, AVolumeIsNeverTestedAgainstTheBodyCarryingIt) {
  // Away from the fixture's volume and mover. The cargo volume lies inside its own
  // body's box: a pair that could only be thrown away.
  const Vec3 at{20, 0, 20};
  SceneObject* truck = Box("Truck", at, /*body=*/true, {4, 2, 6});
  truck->GetComponent<RigidBody>()->useGravity = false;
  SceneObject* cargo = Trigger("Cargo", at + Vec3{0, 0.5f, 0}, {3, 2, 5});
  cargo->SetParent(truck, true);
  auto* cargoLog = cargo->AddComponent<ContactLog>();
  Steps(3);
  EXPECT_EQ(physics.stats().manifolds, 0);
  EXPECT_TRUE(cargoLog->events.empty());

  SceneObject* goods = Box("Goods", at + Vec3{0, 0.5f, 0}, /*body=*/true, {0.5f, 0.5f, 0.5f});
  goods->GetComponent<RigidBody>()->isKinematic = true;
  Steps(2);
  EXPECT_EQ(cargoLog->events, (Events{"enter:Goods"}));
  EXPECT_GE(physics.stats().manifolds, 1);
}

// After every step a trigger holds what overlaps it where the step left things, not
// where they were when the step began; also when the trigger rides on a moving body.
TEST_F(TriggerTest, WhatATriggerHoldsAfterAStepIsWhereTheStepLeftThings) {
  for (const bool volumeMoves : {false, true}) {
    SCOPED_TRACE(volumeMoves ? "the volume moves" : "the body moves");
    World w;
    w.Service<PhysicsWorld>();
    SceneObject* carrier = w.CreateObject("Carrier");
    auto* carrierBody = carrier->AddComponent<RigidBody>();
    carrierBody->useGravity = false;
    SceneObject* cargo = w.CreateObject("Cargo");
    cargo->SetParent(volumeMoves ? carrier : nullptr, false);
    auto* box = cargo->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    auto* log = cargo->AddComponent<ContactLog>();
    SceneObject* goods = w.CreateObject("Goods");
    goods->AddComponent<BoxCollider>();
    auto* goodsBody = goods->AddComponent<RigidBody>();
    goodsBody->useGravity = false;
    // Never exactly on an edge: overlap while the centres are less than 1.5 apart.
    SceneObject* moving = volumeMoves ? carrier : goods;
    (volumeMoves ? goods : carrier)->transform().SetPosition({0, 0, 20});
    if (volumeMoves) goods->transform().SetPosition({0, 0, 0});
    moving->transform().SetPosition({-1.63f, 0, 0});
    moving->GetComponent<RigidBody>()->SetVelocity({5, 0, 0});
    for (int step = 0; step < 40; ++step) {
      w.Step(0.02);
      const float apart = std::abs(cargo->transform().position().x - goods->transform().position().x);
      const auto entered = std::count(log->events.begin(), log->events.end(), "enter:Goods");
      const auto left = std::count(log->events.begin(), log->events.end(), "exit:Goods");
      EXPECT_EQ(entered - left == 1, apart < 1.5f) << "step " << step << ", " << apart << " apart";
    }
    EXPECT_EQ(log->events, (Events{"enter:Goods", "exit:Goods"}));
  }
}

TEST_F(TriggerTest, IgnoredLayerPairsNeitherTriggerNorCollide) {
  Floor();
  mover->SetLayer(9);
  // The volume and the floor are left on layer 0, so this one call cuts the mover off from both.
  physics.IgnoreLayerCollision(9, 0);
  mover->transform().SetPosition({0, 0, 0});
  mover->GetComponent<RigidBody>()->useGravity = true;
  Steps(30);
  EXPECT_TRUE(volumeLog->events.empty());
  EXPECT_LT(mover->transform().position().y, -0.5f);  // fell through the floor
  // Allowed again: the pairs form anew.
  mover->transform().SetPosition({0, 0.5f, 0});
  physics.IgnoreLayerCollision(9, 0, false);
  Steps(30);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover"}));
  EXPECT_NEAR(mover->transform().position().y, 0.5f, 0.05f);
  // Ignored again, then the mover moves to a layer that is not.
  physics.IgnoreLayerCollision(9, 0);
  Steps(30);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover", "exit:Mover"}));
  // The arguments are swapped compared with the call above: the order of the two layers must not
  // matter.
  EXPECT_TRUE(physics.IsLayerCollisionIgnored(0, 9));
  // The rule for layers 9 and 0 is still in force, so contact can return only through the change
  // of layer.
  mover->SetLayer(10);
  mover->transform().SetPosition({0, 0.5f, 0});
  Steps(30);
  EXPECT_EQ(volumeLog->events, (Events{"enter:Mover", "exit:Mover", "enter:Mover"}));
  EXPECT_NEAR(mover->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ALayerThatIgnoresEveryLayerTouchesNothingYetQueriesFindItsObjects) {
  Floor();
  SceneObject* ghost = Box("Ghost", {0, 2, 0});
  ghost->SetLayer(11);
  for (int layer = 0; layer < 32; ++layer) physics.IgnoreLayerCollision(11, layer);
  Steps(1);
  EXPECT_EQ(physics.stats().quietObjects, 1);
  Steps(60);
  const float y = ghost->transform().position().y;
  EXPECT_LT(y, -1.0f);  // through the floor
  // Rays and sweeps still meet it, where it has fallen to.
  const Ray down{{0, 10, 0}, {0, -1, 0}};
  auto hit = physics.Raycast(down, kInfiniteDistance, Layers::Bit(11));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->sceneObject().name(), "Ghost");
  EXPECT_NEAR(hit->point.y, y + 0.5f, 0.05f);
  EXPECT_FALSE(physics.Raycast({{3, 10, 0}, {0, -1, 0}}, kInfiniteDistance, Layers::Bit(11)));
  // One pair allowed again: back in the search, it lands on the floor.
  physics.IgnoreLayerCollision(11, 0, false);
  EXPECT_EQ(physics.stats().quietObjects, 0);
  ghost->transform().SetPosition({0, 2, 0});
  ghost->GetComponent<RigidBody>()->SetVelocity({0, 0, 0});
  Steps(100);
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);
}

// A tower of kinematic layers that touch nothing, carried along: following their objects
// does not wake them (awake, every step would work out their speed and boxes), yet every
// question finds them where their objects are.
TEST_F(PhysicsTest, KinematicBodiesThatTouchNothingAreWhereTheirObjectsAreWhenAsked) {
  for (int layer = 0; layer < 32; ++layer) physics.IgnoreLayerCollision(11, layer);
  SceneObject* cart = world.CreateObject("Cart");
  SceneObject* base = Box("Base", {0, 1, 0});
  SceneObject* top = Box("Top", {0, 2, 0});
  for (SceneObject* o : {base, top}) {
    o->SetLayer(11);
    o->SetParent(cart, true);
    o->GetComponent<RigidBody>()->isKinematic = true;
  }
  auto* hinge = top->AddComponent<HingeJoint>();
  hinge->connectedBody = base->GetComponent<RigidBody>();
  hinge->anchor = {0, -0.5f, 0};
  hinge->axis = {1, 0, 0};
  Steps(60);  // still for longer than sleepAfter
  ASSERT_TRUE(hinge->jointed());
  for (int i = 1; i <= 30; ++i) {
    cart->transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
    top->transform().SetLocalRotation(AngleAxis(static_cast<float>(i) * 0.1f, kRight));
    Steps(1);
  }
  EXPECT_TRUE(base->GetComponent<RigidBody>()->IsSleeping());
  EXPECT_TRUE(top->GetComponent<RigidBody>()->IsSleeping());
  EXPECT_NEAR(glm::distance(top->GetComponent<RigidBody>()->position(), top->transform().position()), 0, 1e-5f);

  cart->transform().SetPosition({5, 0, 0});
  Steps(1);
  EXPECT_NEAR(std::abs(hinge->angle()), 3.0f, 1e-3f);
  cart->transform().SetPosition({8, 0, 0});
  Steps(1);
  const auto hit = physics.Raycast({{8, 10, 0}, {0, -1, 0}}, kInfiniteDistance, Layers::Bit(11));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->sceneObject().name(), "Top");
  EXPECT_NEAR(hit->point.y, 2.5f, 0.05f);

  // Pushed by MovePosition, a body wakes and keeps its speed.
  auto* pushed = base->GetComponent<RigidBody>();
  pushed->MovePosition(base->transform().position() + Vec3(0.1f, 0, 0));
  Steps(1);
  EXPECT_NEAR(pushed->velocity().x, 0.1f / static_cast<float>(world.clock().fixedDeltaTime()), 1e-2f);
}

TEST_F(PhysicsTest, CollisionIsReportedOnceToBothSidesWhenContactBegins) {
  Floor();
  SceneObject* box = Box("Box", {0, 2, 0});
  auto* boxLog = box->AddComponent<ContactLog>();
  SceneObject* ball = world.CreateObject("Ball");
  ball->transform().SetPosition({0, 4, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<RigidBody>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  auto* floorLog = world.Find("Floor")->AddComponent<ContactLog>();
  Steps(150);  // the ball lands on the box, which rests on the floor
  // Box and ball fall together and keep their gap, so the ball can't reach the box until the floor
  // has stopped it. That fixes the order of the two hits.
  EXPECT_EQ(boxLog->events, (Events{"hit:Floor", "hit:Ball"}));
  EXPECT_EQ(floorLog->events, (Events{"hit:Box"}));
  EXPECT_EQ(ballLog->events, (Events{"hit:Box"}));
  // The box's view of the ball: its body, and a normal pushing the box down.
  EXPECT_TRUE(boxLog->lastHit.rigidBody);
  // Each hit overwrites lastHit, so it now describes the ball, the later of the two.
  EXPECT_EQ(boxLog->lastHit.collider.get(), ball->GetComponent<SphereCollider>());
  EXPECT_LT(boxLog->lastHit.normal.y, -0.9f);
  // The box rests with its centre at 0.5, which puts its top, where the ball touches, at 1.
  EXPECT_NEAR(boxLog->lastHit.point.y, 1.0f, 0.2f);
  EXPECT_FALSE(floorLog->events.empty());
}

TEST_F(PhysicsTest, CollisionWithAStaticColliderReportsNoBody) {
  Floor();
  SceneObject* box = Box("Box", {0, 1, 0});
  auto* log = box->AddComponent<ContactLog>();
  Steps(60);
  // Stops the test here if no hit came, since lastHit would then hold nothing to check.
  ASSERT_EQ(log->events, (Events{"hit:Floor"}));
  EXPECT_FALSE(log->lastHit.rigidBody);
  EXPECT_GT(log->lastHit.normal.y, 0.9f);
  // The speed is the one at impact, not the near zero left once the floor has stopped the box.
  EXPECT_LT(log->lastHit.relativeVelocity.y, -1.0f);
}

}  // namespace
}  // namespace engine::test
