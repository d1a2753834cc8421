/*
 * Checks how a RigidBody moves, rests, sleeps and reacts when its object is changed from outside.
 * A typical test builds a scene, sets fields on the body or moves the transform, runs steps and
 * compares the pose with a value worked out from box sizes. Changes are picked up by the following
 * step, so a Steps() call stands between a change and its check. Unit boxes resting on the floor
 * have their centre at y = 0.5, a number that recurs throughout. Some tests step the world
 * directly, to use other frame times or a world of their own.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using namespace RigidBodyConstraints;

TEST_F(PhysicsTest, FallingBoxComesToRestOnTheFloor) {
  Floor();
  SceneObject* box = Box("Box", {0, 3, 0});
  Steps(200);
  const Vec3 p = box->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 0.0f, 0.01f);
  EXPECT_NEAR(p.z, 0.0f, 0.01f);
  EXPECT_LT(glm::length(box->GetComponent<RigidBody>()->velocity()), 0.05f);
}

TEST_F(PhysicsTest, FullyFrozenBodyIgnoresForcesAndGravity) {
  SceneObject* box = Box("Box", {1, 5, 2});
  auto* rb = box->GetComponent<RigidBody>();
  // Set before the first step, so the body never gets to move freely.
  rb->constraints = FreezeAll;
  for (int i = 0; i < 20; ++i) {
    rb->AddForce({300, 450, -20});
    rb->AddForce({5, 5, 5}, ForceMode::Impulse);
    rb->AddTorque({50, 50, 50});
    Steps(1);
  }
  // Compared exactly: a frozen position must not creep even by a rounding error.
  EXPECT_EQ(box->transform().position(), Vec3(1, 5, 2));
  EXPECT_LT(std::fabs(AngleBetween(box->transform().rotation(), QuatIdentity())), 1e-3f);
}

TEST_F(PhysicsTest, FreezingTakesHoldOfABodyAlreadyMoving) {
  SceneObject* box = Box("Box", {0, 10, 0});
  auto* rb = box->GetComponent<RigidBody>();
  rb->SetVelocity({3, 0, 0});
  Steps(10);
  // By now the body moves sideways and also falls, so both axes carry speed when the freeze
  // arrives.
  rb->constraints = FreezePositionX | FreezePositionY;
  const Vec3 frozenAt = box->transform().position();
  Steps(10);
  EXPECT_FLOAT_EQ(box->transform().position().x, frozenAt.x);
  EXPECT_FLOAT_EQ(box->transform().position().y, frozenAt.y);
}

// Each force mode changes the velocity by its own rule in one 0.02 s step, gravity off.
TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRules) {
  struct Case {
    ForceMode mode;
    // The four values are 0.1, 0.2, 5 and 10. Mass divides the push in Force and Impulse, and the
    // step time scales it in Force and Acceleration.
    float expectedVelocityX;  // mass 2, push 10
  } cases[] = {
      {ForceMode::Force, 10.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    // Each case gets its own spot, 10 units further along x.
    SceneObject* box = Box("Box", {x += 10, 5, 0});
    auto* rb = box->GetComponent<RigidBody>();
    rb->mass = 2;
    rb->useGravity = false;
    rb->AddForce({10, 0, 0}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocityX, 1e-4f) << static_cast<int>(c.mode);
    // A continuous force lasts one step only.
    Steps(1);
    // Had the force stayed on, the first case would now read 0.2 instead of 0.1. Damping that
    // slowed the body would show up here too.
    EXPECT_NEAR(rb->velocity().x, c.expectedVelocityX, 1e-4f) << static_cast<int>(c.mode);
    world.DestroyImmediate(box);
  }
}

TEST_F(PhysicsTest, GravityCanBeSwitchedOffAndOn) {
  SceneObject* box = Box("Box", {0, 5, 0});
  auto* rb = box->GetComponent<RigidBody>();
  rb->useGravity = false;
  Steps(25);
  EXPECT_FLOAT_EQ(box->transform().position().y, 5.0f);
  rb->useGravity = true;
  Steps(25);
  EXPECT_LT(box->transform().position().y, 4.0f);
}

TEST_F(PhysicsTest, TeleportingTheObjectMovesTheBody) {
  Floor();
  SceneObject* box = Box("Box", {0, 0.5f, 0});
  Steps(30);
  box->transform().SetPosition({20, 0.5f, -3});
  Steps(1);
  EXPECT_NEAR(box->GetComponent<RigidBody>()->position().x, 20.0f, 0.01f);
  EXPECT_NEAR(box->transform().position().z, -3.0f, 0.01f);
  auto* rb = box->GetComponent<RigidBody>();
  // Moves through the body this time instead of the transform, and must also arrive within one
  // step.
  rb->MovePosition({-4, 2, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, -4.0f, 0.01f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Floor();
  SceneObject* pusher = Box("Pusher", {-3, 0.5f, 0});
  pusher->GetComponent<RigidBody>()->isKinematic = true;
  SceneObject* box = Box("Box", {0, 0.5f, 0});
  auto* rb = pusher->GetComponent<RigidBody>();
  for (int i = 0; i < 100; ++i) {
    // Advances 0.05 a step, 5 units in all, from x = -3 to x = 2. The pusher's front then stands
    // at 2.5, so a box that was pushed has its centre beyond that.
    rb->MovePosition(pusher->transform().position() + Vec3(0.05f, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(pusher->transform().position().y, 0.5f);  // gravity does not act on it
  EXPECT_GT(box->transform().position().x, 2.5f);
}

TEST_F(PhysicsTest, TinyTimeScaleNearlyStopsTheSimulation) {
  SceneObject* box = Box("Box", {0, 10, 0});
  world.clock().SetTimeScale(0.001f);
  // Two seconds of frames shrink to 2 ms of scaled time, less than one 0.02 s step.
  for (int i = 0; i < 120; ++i) world.Step(1.0 / 60);
  EXPECT_GT(box->transform().position().y, 9.999f);
  world.clock().SetTimeScale(1.0f);
  for (int i = 0; i < 30; ++i) world.Step(1.0 / 60);
  EXPECT_LT(box->transform().position().y, 9.0f);
}

TEST_F(PhysicsTest, ColliderOfAChildMovesWithTheParentsBody) {
  Floor();
  SceneObject* cart = world.CreateObject("Cart");
  cart->transform().SetPosition({0, 3, 0});
  // The body sits on an object without a collider and has to find the child's, which is added
  // afterwards.
  cart->AddComponent<RigidBody>();
  SceneObject* side = world.CreateObject("Side", cart);
  side->transform().SetLocalPosition({0, 0, 0});
  side->AddComponent<BoxCollider>()->size = {2, 1, 2};
  Steps(150);
  // A second static collider here would mean the child's box was not taken up by the cart's body.
  EXPECT_EQ(physics.stats().staticColliders, 1);  // only the floor
  EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(side->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, CentreOfMassIsTheMiddleOfTheColliders) {
  // Goods have their pivot at the bottom and the box above it.
  Floor();
  SceneObject* goods = Box("Goods", {0, 2, 0});
  // Lifts the box by half its height so that its bottom is at the pivot. The object therefore
  // rests at y = 0, not 0.5.
  goods->GetComponent<BoxCollider>()->center = {0, 0.5f, 0};
  auto* rb = goods->GetComponent<RigidBody>();
  Steps(150);
  EXPECT_NEAR(goods->transform().position().y, 0.0f, 0.03f);
  EXPECT_NEAR(rb->position().y, 0.0f, 0.03f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 0.5f, 0.03f);
  // Pushed at its centre it does not turn; pushed at its top it does.
  rb->useGravity = false;
  // Lifted clear of the floor, so contact can't add or hide a turn.
  goods->transform().SetPosition({0, 5, 0});
  rb->AddForceAtPosition({0, 0, 10}, rb->worldCenterOfMass(), ForceMode::Impulse);
  Steps(1);
  EXPECT_LT(glm::length(rb->angularVelocity()), 1e-3f);
  // The lever is 0.5 up and the push 10 along z, giving a turning impulse of 5 about +x. That is
  // why x is the component checked.
  rb->AddForceAtPosition({0, 0, 10}, rb->worldCenterOfMass() + Vec3(0, 0.5f, 0), ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(rb->angularVelocity().x, 1.0f);

  // Two equal boxes: the centre lies half way between them.
  SceneObject* pair = world.CreateObject("Pair");
  pair->transform().SetPosition({10, 5, 0});
  for (float x : {-1.0f, 3.0f}) pair->AddComponent<BoxCollider>()->center = {x, 0, 0};
  auto* pairBody = pair->AddComponent<RigidBody>();
  pairBody->useGravity = false;
  Steps(1);
  // The centres at -1 and 3 average to 1, added to the object's x of 10.
  EXPECT_NEAR(pairBody->worldCenterOfMass().x, 11.0f, 1e-4f);
  EXPECT_NEAR(pair->transform().position().x, 10.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodyAddedAndRemovedAtRunTime) {
  Floor();
  SceneObject* box = Box("Box", {0, 2, 0}, /*body=*/false);
  Steps(10);
  EXPECT_FLOAT_EQ(box->transform().position().y, 2.0f);
  // Without a body the box counts as static, next to the floor.
  EXPECT_EQ(physics.stats().staticColliders, 2);

  auto* rb = box->AddComponent<RigidBody>();
  rb->AddForce({0, 450, 0});  // given at once, as for goods thrown out of a cart
  Steps(1);
  EXPECT_GT(rb->velocity().y, 0.0f);
  Steps(250);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);

  box->transform().SetPosition({0, 3, 0});
  world.Destroy(rb);
  EXPECT_NE(box->GetComponent<RigidBody>(), nullptr);  // until the end of the frame
  Steps(1);  // the body still falls in this frame's step
  EXPECT_EQ(box->GetComponent<RigidBody>(), nullptr);
  const float staticAt = box->transform().position().y;
  // Shows that the body was still simulated in the frame in which it was destroyed.
  EXPECT_LT(staticAt, 3.0f);
  Steps(20);
  EXPECT_FLOAT_EQ(box->transform().position().y, staticAt);  // static again
  EXPECT_EQ(physics.stats().bodies, 0);
}

TEST_F(PhysicsTest, BodyAddedBeforeTheOldOneIsDestroyedTakesOverItsColliders) {
  Floor();
  SceneObject* box = Box("Box", {0, 2, 0});
  auto* old = box->GetComponent<RigidBody>();
  // A kinematic body holds the box at y = 2, so a later fall can come only from the new body.
  old->isKinematic = true;
  Steps(5);
  // Replaced in one frame: the old body goes at the end of it, the new one stays.
  world.Destroy(old);
  // For the rest of this frame the object carries two bodies. The collider must pass to this one
  // and not turn static when the old one goes.
  box->AddComponent<RigidBody>();
  Steps(60);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);  // fell onto the floor
  EXPECT_EQ(physics.stats().bodies, 1);
  // Just the floor: the box's collider belongs to the new body.
  EXPECT_EQ(physics.stats().staticColliders, 1);
}

TEST_F(PhysicsTest, ColliderSizeScaleAndTriggerChangesTakeEffect) {
  Floor();
  SceneObject* box = Box("Box", {0, 0.5f, 0});
  auto* collider = box->GetComponent<BoxCollider>();
  Steps(50);
  collider->size = {1, 3, 1};  // taller: pushed up to stand on its new bottom
  Steps(100);
  EXPECT_NEAR(box->transform().position().y, 1.5f, 0.05f);
  // The height of 3 shrinks to 1.5, so the centre rests at 0.75.
  box->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Steps(100);
  EXPECT_NEAR(box->transform().position().y, 0.75f, 0.05f);
  // The offset is scaled as well and becomes 0.5. The bottom is then at y + 0.5 - 0.75, which
  // touches the floor when y is 0.25.
  collider->center = {0, 1, 0};
  Steps(100);
  EXPECT_NEAR(box->transform().position().y, 0.25f, 0.05f);
  collider->isTrigger = true;  // no longer held up by the floor
  Steps(30);
  EXPECT_LT(box->transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, BodiesAsleepOnTheGroundWakeWhenItChanges) {
  SceneObject* floor = Floor(2);
  SceneObject* box = Box("Box", {0, 0.5f, 0});
  Steps(200);
  // The rest of the test means nothing unless the body is really asleep before the floor moves.
  ASSERT_TRUE(box->GetComponent<RigidBody>()->IsSleeping());
  // The floor's top drops to -1, so the box should settle with its centre at -0.5.
  floor->transform().SetPosition({0, -1.5f, 0});  // the ground drops away
  Steps(60);
  EXPECT_NEAR(box->transform().position().y, -0.5f, 0.05f);
  // Gives the box time to settle again before the floor is switched off.
  Steps(200);
  floor->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(30);
  EXPECT_LT(box->transform().position().y, -2.0f);
}

TEST_F(PhysicsTest, ChildBodyKeepsItsOwnPoseWhenItsParentMovesByPhysics) {
  // Goods re-parented to a truck move by physics, not with the hierarchy.
  Floor();
  SceneObject* truck = Box("Truck", {0, 0.5f, 0}, true, {2, 1, 2});
  SceneObject* goods = Box("Goods", {5, 0.5f, 0});
  Steps(200);  // both asleep
  ASSERT_TRUE(goods->GetComponent<RigidBody>()->IsSleeping());
  // With true the goods keep their place in the world, 5 units from the truck.
  goods->SetParent(truck, true);
  truck->GetComponent<RigidBody>()->SetVelocity({0, 0, 3});
  // At speed 3 two steps cover about 0.12 units, enough to tell the truck's move from the goods
  // staying put.
  Steps(2);
  EXPECT_GT(truck->transform().position().z, 0.05f);
  EXPECT_NEAR(goods->transform().position().z, 0.0f, 1e-5f);  // asleep, and not dragged
  // Setting the parent's transform is a teleport, and children go with it.
  const float offset = goods->transform().position().x - truck->transform().position().x;
  // The goods should land about 5 units beyond the truck, near x = 15, if they are carried along.
  truck->transform().SetPosition({10, 0.5f, 0});
  Steps(1);
  EXPECT_NEAR(goods->transform().position().x, 10.0f + offset, 0.05f);
}

TEST_F(PhysicsTest, InterpolatedBodyIsDrawnBetweenSteps) {
  SceneObject* box = Box("Box", {0, 0, 0});
  auto* rb = box->GetComponent<RigidBody>();
  rb->useGravity = false;
  rb->interpolate = true;
  rb->SetVelocity({1, 0, 0});
  // 1/60 s frames against 0.02 s steps: most frames fall between steps.
  float last = -1;
  int between = 0;
  for (int i = 0; i < 60; ++i) {
    world.Step(1.0 / 60);
    const float x = box->transform().position().x;
    EXPECT_GE(x, last);
    // At speed 1 a completed step lands on a multiple of 0.02. The small shift keeps a value just
    // under a multiple from counting as in between: 0.04 gives 0.0001 and is skipped, 0.0333 gives
    // 0.0134 and is counted.
    if (std::fmod(x + 1e-4f, 0.02f) > 2e-4f) ++between;
    last = x;
  }
  EXPECT_GT(between, 20);
  // Drawn about one step behind the simulation, never ahead of it.
  EXPECT_LE(last, rb->position().x + 1e-5f);
  // One step at this speed is 0.02 units, with a little room for rounding.
  EXPECT_GT(last, rb->position().x - 0.021f);
  // A teleport between frames is not undone by the smoothing, stepped or not.
  for (int i = 0; i < 3; ++i) {
    box->transform().SetPosition({100.0f + i, 0, 0});
    world.Step(1.0 / 60);
    EXPECT_NEAR(box->transform().position().x, 100.0f + i, 0.03f);
  }
}

TEST(PhysicsRepeat, SameSceneGivesTheSameResultEveryTime) {
  auto run = [] {
    World world;
    SceneObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 30; ++i) {
      SceneObject* b = world.CreateObject("Box");
      // Box 7 starts at (1.4, 5.2, 0.3). Neighbours in a row of five are 0.7 and 0.6 apart, so the
      // unit boxes overlap at the start and push each other away, which makes small differences in
      // solving visible.
      b->transform().SetPosition({(i % 5) * 0.7f, 1.0f + i * 0.6f, (i / 5) * 0.3f});
      b->AddComponent<BoxCollider>();
      b->AddComponent<RigidBody>();
      boxes.push_back(b);
    }
    for (int i = 0; i < 150; ++i) world.Step(0.02);
    std::vector<Vec3> out;
    for (auto* b : boxes) out.push_back(b->transform().position());
    return out;
  };
  // Compared without tolerance, so a change in the order of bodies or contacts between runs could
  // fail this.
  EXPECT_EQ(run(), run());
}

TEST_F(PhysicsTest, CopiesOfABodyDoNotShareTheSimulation) {
  SceneObject* original = Box("Crate", {0, 10, 0});
  original->GetComponent<RigidBody>()->useGravity = false;
  // Copied before the first step, and with gravity already off, so neither crate falls.
  SceneObject* copy = world.Instantiate(*original, {5, 10, 0}, QuatIdentity());
  Steps(5);
  EXPECT_EQ(physics.stats().bodies, 2);
  copy->GetComponent<RigidBody>()->SetVelocity({0, 0, 2});
  Steps(10);
  EXPECT_FLOAT_EQ(original->transform().position().z, 0.0f);
  // Speed 2 over 0.2 s gives about 0.4 units, while the original must not move along z.
  EXPECT_GT(copy->transform().position().z, 0.3f);
}

}  // namespace
}  // namespace engine::test
