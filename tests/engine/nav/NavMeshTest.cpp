#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

Mat4 BoxMatrix(const Vec3& centre, const Vec3& size) {
  return glm::scale(glm::translate(Mat4(1.0f), centre), size);
}

TEST(NavMeshBuilder, FloorBecomesWalkableAndEmptyInputIsRefused) {
  NavGeometry floor;
  floor.AddBox(BoxMatrix({0, -0.5f, 0}, {20, 1, 20}));
  // Six faces of two triangles each.
  EXPECT_EQ(floor.triangleCount(), 12);
  std::string error;
  EXPECT_TRUE(NavMeshBuilder::Build(floor, NavBuildSettings{}, error)) << error;
  EXPECT_FALSE(NavMeshBuilder::Build(NavGeometry{}, NavBuildSettings{}, error));
  EXPECT_EQ(error, "no geometry");
  // A wall seen only from its side has no floor to stand on.
  NavGeometry wall;
  // The edges (0, 5, 0) and (0, 5, 5) have the cross product (25, 0, 0), so the triangle's normal
  // has no upward part at all.
  wall.AddTriangle({0, 0, 0}, {0, 5, 0}, {0, 5, 5});
  EXPECT_FALSE(NavMeshBuilder::Build(wall, NavBuildSettings{}, error));
  EXPECT_EQ(error, "nothing walkable");
}

TEST(NavMeshBuilder, BadSettingsAndRunawayGeometryAreRefusedWithAReason) {
  NavGeometry floor;
  floor.AddBox(BoxMatrix({0, -0.5f, 0}, {20, 1, 20}));
  NavGeometry farOff = floor;
  // The triangle is tiny and faces up, so nothing is wrong with it by itself. Its distance from
  // the floor stretches the bounds to about 100,000 units a side, and that is what must be
  // refused.
  farOff.AddTriangle({1e5f, 0, 1e5f}, {1e5f, 0, 1e5f + 1}, {1e5f + 1, 0, 1e5f + 1});
  NavGeometry broken = floor;
  broken.AddTriangle({std::nanf(""), 0, 0}, {0, 0, 1}, {1, 0, 1});
  NavGeometry badIndex = floor;
  // Valid indices end at vertexCount() - 1, so this is the smallest one out of range.
  badIndex.triangles.push_back(badIndex.vertexCount());
  NavBuildSettings zeroCell;
  zeroCell.cellSize = 0;
  NavBuildSettings negativeHeight;
  negativeHeight.cellHeight = -0.2f;
  struct Case {
    const char* name;
    // Held by reference, so the geometries above must outlive the table.
    const NavGeometry& geometry;
    NavBuildSettings settings;
    const char* error;
  } cases[] = {
      {"zero cell size", floor, zeroCell, "cell size and cell height must be positive"},
      {"negative cell height", floor, negativeHeight, "cell size and cell height must be positive"},
      {"far-off triangle", farOff, NavBuildSettings{}, "geometry spans too large an area"},
      {"not a number", broken, NavBuildSettings{}, "geometry has a vertex that is not a finite number"},
      {"index out of range", badIndex, NavBuildSettings{}, "geometry has a triangle with a vertex index out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(NavMeshBuilder::Build(c.geometry, c.settings, error));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the message may go on with details after the expected words.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

class NavTest : public ::testing::Test {
 protected:
  World world;
  // Declared after the world because its initialiser uses it; swapping the two would read a world
  // not yet constructed.
  NavMesh& nav = world.Service<NavMesh>();

  // Static because it gets no RigidBody; a test that adds one to the returned object takes it out
  // of the mesh's geometry.
  SceneObject* StaticBox(const std::string& name, const Vec3& centre, const Vec3& size) {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(centre);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }
  void FloorWithWall() {
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // Covers z from -0.5 to 0.5 and leaves 5 units of floor free beyond each end.
    StaticBox("Wall", {0, 1, 0}, {10, 2, 1});  // from x = -5 to 5 across the middle
  }
  NavAgent* Agent(const std::string& name, const Vec3& at) {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<NavAgent>();
  }
  // Sixty frames make one second of simulated time, so distances expected below follow from speed
  // times n / 60.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
};

TEST_F(NavTest, MeshComesFromStaticCollidersOnly) {
  FloorWithWall();
  SceneObject* crate = StaticBox("Crate", {5, 0.5f, 5}, {1, 1, 1});
  crate->AddComponent<RigidBody>();
  auto* trigger = StaticBox("Volume", {-5, 0.5f, -5}, {2, 2, 2})->GetComponent<BoxCollider>();
  trigger->isTrigger = true;
  // Two boxes of 12 triangles; the crate and the trigger would bring it to 48 if they were
  // counted.
  EXPECT_EQ(nav.CollectStaticGeometry().triangleCount(), 24);  // floor and wall
  ASSERT_TRUE(nav.Build());
  EXPECT_TRUE(nav.SamplePosition({5, 0, 5}, 0.5f));     // under the crate: walkable
  // The search reaches 0.3 from y = 2, well short of the floor at 0, so only the wall's top could
  // answer.
  EXPECT_FALSE(nav.SamplePosition({0, 2, 0}, 0.3f));    // on top of the thin wall: too narrow
  auto onFloor = nav.SamplePosition({3, 0.3f, 3}, 1.0f);
  ASSERT_TRUE(onFloor);
  EXPECT_NEAR(onFloor->y, 0.0f, 0.02f);
}

TEST(NavMeshSurface, AgentsStandOnTheFloorWhateverItsThickness) {
  // The grid's cells count from the geometry's lowest point; a floor top between two cell
  // heights must not put the surface up to a cell off.
  for (float thickness : {1.0f, 0.5f, 0.3f, 0.25f}) {
    SCOPED_TRACE(thickness);
    World world;
    NavMesh& nav = world.Service<NavMesh>();
    SceneObject* floor = world.CreateObject("Floor");
    // Keeps the top at y = 0 while the lowest point changes: a thickness of 0.3 puts the centre at
    // -0.15 and the bottom at -0.3.
    floor->transform().SetPosition({0, -thickness / 2, 0});
    floor->AddComponent<BoxCollider>()->size = {20, thickness, 20};
    ASSERT_TRUE(nav.Build());
    const auto on = nav.SamplePosition({2, 0.5f, 3}, 1.0f);
    ASSERT_TRUE(on);
    EXPECT_NEAR(on->y, 0.0f, 0.02f);
  }
}

TEST_F(NavTest, AgentReachesItsDestinationAroundAnObstacle) {
  FloorWithWall();
  NavAgent* agent = Agent("Shopper", {0, 0, -5});
  agent->speed = 4;
  Frames(1);  // the mesh is built on first need
  ASSERT_TRUE(nav.built());
  ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
  float widest = 0;
  bool crossedWall = false;
  // Gives up after 15 simulated seconds. The way round is a little over 14 units, about 4 seconds
  // at speed 4, so a stuck agent fails the checks below instead of looping forever.
  for (int i = 0; i < 60 * 15 && agent->remainingDistance() > 0.05f; ++i) {
    Frames(1);
    const Vec3 p = agent->transform().position();
    widest = std::max(widest, std::fabs(p.x));
    if (std::fabs(p.z) < 0.5f && std::fabs(p.x) < 5.0f) crossedWall = true;
  }
  const Vec3 end = agent->transform().position();
  EXPECT_LT(glm::distance(Vec2(end.x, end.z), Vec2(0, 5)), 0.3f);
  EXPECT_NEAR(end.y, 0.0f, 0.02f);
  EXPECT_GT(widest, 5.0f);  // went round the end of the wall
  EXPECT_FALSE(crossedWall);
  // It turned to face where it walked: finally about +z.
  EXPECT_GT((agent->transform().rotation() * kForward).z, 0.5f);
}

TEST_F(NavTest, SpeedZeroHoldsTheAgentWhereItIs) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  NavAgent* agent = Agent("Shopper", {-8, 0, 0});
  Frames(1);
  agent->SetDestination({8, 0, 0});
  Frames(60);
  const float movedTo = agent->transform().position().x;
  // Proves the agent was really walking, at least 2 units in the first second; otherwise holding
  // still later would show nothing.
  EXPECT_GT(movedTo, -6.0f);
  agent->speed = 0;
  // Lets the new speed take effect before the position to hold is recorded.
  Frames(1);
  const Vec3 held = agent->transform().position();
  Frames(60);
  EXPECT_EQ(agent->transform().position(), held);
  EXPECT_EQ(agent->velocity(), Vec3(0, 0, 0));
  EXPECT_TRUE(agent->hasPath());
  // A destination given while held does not move it either (as in the end-of-play stop).
  agent->SetDestination({0, 0, 8});
  Frames(30);
  EXPECT_EQ(agent->transform().position(), held);
  agent->speed = 3.5f;
  // From x = -6 the goal is 10 units away (6 across, 8 along), and 6 seconds at 3.5 allow 21,
  // which leaves room for speeding up and turning.
  Frames(60 * 6);
  EXPECT_LT(agent->remainingDistance(), 0.3f);
}

TEST_F(NavTest, AgentsAvoidEachOther) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  NavAgent* a = Agent("A", {-6, 0, 0});
  NavAgent* b = Agent("B", {6, 0, 0});
  Frames(1);
  a->SetDestination({6, 0, 0});
  b->SetDestination({-6, 0, 0});
  // Larger than any distance on this floor, whose diagonal is about 28.
  float closest = 100;
  for (int i = 0; i < 60 * 8; ++i) {
    Frames(1);
    closest = std::min(closest, glm::distance(a->transform().position(), b->transform().position()));
  }
  EXPECT_GT(closest, 0.7f);  // radii 0.5 each: they never ran through each other
  // Both must also get past each other; two agents that stopped face to face would satisfy the
  // distance check alone.
  EXPECT_GT(a->transform().position().x, 4.5f);
  EXPECT_LT(b->transform().position().x, -4.5f);
}

TEST_F(NavTest, MeshIsBuiltWhenASceneLoadsAndRebuiltOnRequest) {
  world.RegisterScene("Shop", [](World& w) {
    SceneObject* floor = w.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
    w.CreateObject("Shopper")->AddComponent<NavAgent>();
  });
  world.LoadScene("Shop");
  EXPECT_TRUE(nav.built());
  EXPECT_EQ(nav.agentCount(), 1);
  // Belongs to the first loading of the scene, so it must not be used after ReloadScene below.
  NavAgent* agent = world.FindObjectOfType<NavAgent>();
  Frames(1);
  ASSERT_TRUE(agent->isOnNavMesh());
  agent->SetDestination({0, 0, 8});
  Frames(30);
  // A new wall in the way: after the rebuild the agent walks round it.
  StaticBox("Wall", {0, 1, 4}, {10, 2, 1});
  ASSERT_TRUE(nav.Build());
  // Asked for again after the rebuild, so that the route is found on the mesh that has the wall.
  agent->SetDestination({0, 0, 8});
  Frames(60 * 10);
  EXPECT_LT(glm::distance(agent->transform().position(), Vec3(0, 0, 8)), 0.4f);
  world.ReloadScene();
  EXPECT_EQ(nav.agentCount(), 1);  // the new scene's agent only
}

TEST_F(NavTest, DestinationOffTheMeshIsBroughtOntoItAndLongFramesDoNotScatter) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  NavAgent* agent = Agent("Shopper", {0, 0, 0});
  Frames(1);
  ASSERT_TRUE(agent->SetDestination({60, 0, -90}));  // far outside the shop
  // The floor ends at x = 10 and z = -10; the tolerance allows for a mesh that stops short of the
  // floor's edge.
  EXPECT_NEAR(agent->destination().x, 10.0f, 1.0f);
  EXPECT_NEAR(agent->destination().z, -10.0f, 1.0f);
  world.Step(1.0);  // one long frame
  const Vec3 p = agent->transform().position();
  // A one-second step may carry the agent no further than one second of walking, and the next
  // check makes sure it did move.
  EXPECT_LE(glm::length(Vec2(p.x, p.z)), agent->speed * 1.0f + 0.05f);
  EXPECT_GT(glm::length(Vec2(p.x, p.z)), 0.5f);
}

TEST_F(NavTest, AgentCarriesABodyThatPhysicsAlsoMoves) {
  // A computer shopper: walked by its agent, pushed by physics, stopped and locked at the end.
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  NavAgent* agent = Agent("Shopper", {-6, 0, 0});
  agent->sceneObject().AddComponent<CapsuleCollider>()->center = {0, 1, 0};
  auto* body = agent->sceneObject().AddComponent<RigidBody>();
  body->constraints = RigidBodyConstraints::FreezeRotation;
  Frames(1);
  agent->SetDestination({6, 0, 0});
  Frames(60);
  // A change of velocity does not depend on the body's mass: 4 units per second sideways, in the
  // middle of the walk.
  body->AddForce({0, 0, 4}, ForceMode::VelocityChange);  // a bump sideways
  Frames(60 * 8);
  const Vec3 p = agent->transform().position();
  EXPECT_LT(glm::distance(Vec2(p.x, p.z), Vec2(6, 0)), 0.4f);
  EXPECT_NEAR(p.y, 0.0f, 0.1f);  // on the floor, neither sunk nor floating
  agent->speed = 0;
  // Two things can move this object, so both are stopped: speed 0 holds the agent, the constraints
  // hold the body.
  body->constraints = RigidBodyConstraints::FreezeAll;
  agent->SetDestination({-6, 0, 0});
  Frames(2);
  const Vec3 held = agent->transform().position();
  Frames(60);
  EXPECT_LT(glm::distance(agent->transform().position(), held), 1e-4f);
}

TEST_F(NavTest, AgentCarryingABodyWalksAtItsOwnSpeed) {
  // Physics moves the body along with the agent between frames; that is no push, and must
  // not add to the agent's own walk.
  StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
  NavAgent* agent = Agent("Shopper", {-15, 0, 0});
  agent->speed = 5;
  // Full speed is reached in 5 / 1000 = 0.005 seconds, less than a frame, so one second covers
  // almost exactly 5 units, from -15 to -10. Counting the body's motion as well would overshoot
  // that.
  agent->acceleration = 1000;
  agent->sceneObject().AddComponent<CapsuleCollider>()->center = {0, 1, 0};
  agent->sceneObject().AddComponent<RigidBody>()->constraints = RigidBodyConstraints::FreezeRotation;
  Frames(1);
  agent->SetDestination({15, 0, 0});
  Frames(60);
  EXPECT_NEAR(agent->transform().position().x, -10.0f, 0.3f);
  EXPECT_NEAR(agent->transform().position().z, 0.0f, 0.05f);
}

TEST_F(NavTest, WhoMovedAnAgentDecidesWhatIsHandedBackToTheCrowd) {
  // Two shoppers with bodies walk side by side; the game does something to one of them.
  // Its move of the object counts whole (the body's walk does not explain it), and a turn
  // alone, with the body walking, moves nothing.
  const struct {
    const char* what;
    std::function<void(Transform&)> game;
    float sideways;  // where the agent walks on after it, beside its twin
    float pace;      // how far behind or ahead of its twin it may be (a re-placed one restarts)
  } cases[] = {
      {"moved aside a little", [](Transform& t) { t.Translate({0, 0, 0.3f}, true); }, 0.3f, 0.02f},
      {"turned", [](Transform& t) { t.SetRotation(AngleAxis(0.7f, kUp) * t.rotation()); }, 0.0f, 0.02f},
      {"put far aside", [](Transform& t) { t.Translate({0, 0, 4}, true); }, 4.0f, 0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    NavMesh& mesh = w.Service<NavMesh>();
    SceneObject* floor = w.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    NavAgent* agents[2];
    for (int i = 0; i < 2; ++i) {
      SceneObject* o = w.CreateObject("Shopper");
      o->transform().SetPosition({-15, 0, i * 8.0f});
      o->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
      o->AddComponent<RigidBody>()->constraints = RigidBodyConstraints::FreezeRotation;
      agents[i] = o->AddComponent<NavAgent>();
    }
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) w.Step(1.0 / 60);
    };
    frames(1);
    for (int i = 0; i < 2; ++i) agents[i]->SetDestination({15, 0, i * 8.0f});
    frames(30);
    c.game(agents[0]->transform());
    frames(2);
    const Vec3 moved = agents[0]->transform().position(), twin = agents[1]->transform().position();
    EXPECT_NEAR(moved.z - (twin.z - 8.0f), c.sideways, 0.06f);
    EXPECT_NEAR(moved.x, twin.x, c.pace);
    EXPECT_EQ(mesh.agentCount(), 2);
  }
}

TEST_F(NavTest, AgentTurnsTowardsItsWalkAtItsAngularSpeed) {
  StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
  struct Case {
    const char* name;
    Vec3 start, target;
    float facing;  // degrees from +z towards +x, as it walks
  } cases[] = {{"right", {-10, 0, 5}, {10, 0, 5}, 90},
               {"left", {10, 0, -5}, {-10, 0, -5}, -90},
               {"back", {0, 0, 12}, {0, 0, -12}, 180},
               {"aslant", {-12, 0, -12}, {12, 0, 12}, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgent* agent = Agent(c.name, c.start);
    // 90 degrees per second is 1.5 per frame. The half turn of "back" takes 120 frames, so the 150
    // below are enough for every case.
    agent->angularSpeed = 90;
    Frames(1);
    agent->SetDestination(c.target);
    Quat last = agent->transform().rotation();
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      const Quat now = agent->transform().rotation();
      EXPECT_LE(AngleBetween(last, now), 90.0f / 60 + 0.01f);
      // Small turns are applied over and over, and rounding must not let the quaternion drift from
      // unit length.
      EXPECT_NEAR(glm::length(now), 1.0f, 1e-5f);
      last = now;
    }
    const Vec3 f = last * kForward;
    EXPECT_NEAR(f.y, 0.0f, 1e-5f);  // upright
    EXPECT_NEAR(f.x, std::sin(glm::radians(c.facing)), 0.05f);
    EXPECT_NEAR(f.z, std::cos(glm::radians(c.facing)), 0.05f);
    // The world is shared by all cases, so a finished agent left active could get in the way of
    // the next one.
    agent->sceneObject().SetActive(false);
  }
}

TEST_F(NavTest, AgentOffTheMeshIsReportedOnce) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  LogCapture log;
  NavAgent* agent = Agent("Lost", {0, 0, 80});
  // Several frames, because a warning repeated on each of them would be counted more than once.
  Frames(5);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(log.Count("NavAgent on 'Lost' is not on the navigation mesh"), 1);
  agent->Warp({0, 0, 0});
  // Checked without a frame in between: the warp itself puts the agent on the mesh.
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavTest, AnAgentWhoseBodyIsStoppedHeadOnStepsAsideAndGetsFree) {
  // A body the mesh does not know of (it moves) stands square in the agent's way.
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject* block = StaticBox("Trolley", {0, 0.75f, 0}, {1, 1.5f, 1});
  block->AddComponent<RigidBody>()->isKinematic = true;
  NavAgent* agent = Agent("Shopper", {-6, 0, 0});
  agent->sceneObject().AddComponent<CapsuleCollider>()->center = {0, 1, 0};
  agent->sceneObject().AddComponent<RigidBody>()->constraints = RigidBodyConstraints::FreezeRotation;
  Frames(1);
  int frames = 0;
  for (; frames < 60 * 8; ++frames) {
    agent->SetDestination({6, 0, 0});  // renewed all along, as the shoppers do
    Frames(1);
    const Vec3 p = agent->transform().position();
    if (glm::distance(Vec2(p.x, p.z), Vec2(6, 0)) < 0.5f) break;
  }
  EXPECT_LT(frames, 60 * 8) << "still at " << agent->transform().position().x;
}

}  // namespace
}  // namespace engine
