/*
 * Checks the overlap test between turned boxes and the two ways of taking such a box from a
 * collider. The first test builds boxes by hand and compares the answer in both directions. The
 * others build small worlds: one reads a collider's box through its parent's placement, turn and
 * scale, and one steps the physics until the drawn and the simulated position of a falling body
 * differ, then asks for both.
 */
#include <gtest/gtest.h>

#include "app/record/BoxOverlap.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

using engine::Vec3;

namespace {

// Angles are in degrees. The axes are the turned right, up and forward directions, in the same x,
// y, z order as the half sizes, so half.z is measured along axes[2].
OrientedBox Box(Vec3 centre, Vec3 half, Vec3 euler = {0, 0, 0}) {
  OrientedBox b;
  b.centre = centre;
  b.half = half;
  const engine::Quat r = engine::EulerToQuat(euler);
  b.axes = {r * engine::kRight, r * engine::kUp, r * engine::kForward};
  return b;
}

TEST(BoxOverlap, SeparatingAxesDecideEvenWhereTheBoundingBoxesWouldOverlap) {
  const OrientedBox unit = Box({0, 0, 0}, {1, 1, 1});
  struct Case {
    const char* what;
    OrientedBox other;
    bool overlaps;
  } cases[] = {
      {"inside", Box({0.2f, 0, 0}, {0.1f, 0.1f, 0.1f}), true},
      {"enclosing", Box({0, 0, 0}, {5, 5, 5}), true},
      {"apart along x", Box({2.5f, 0, 0}, {1, 1, 1}), false},
      {"touching faces", Box({2, 0, 0}, {1, 1, 1}), false},
      {"just overlapping", Box({1.99f, 0, 0}, {1, 1, 1}), true},
      // Turned 45 degrees about y: its corner reaches 1 + sqrt(2) along x.
      {"corner in", Box({2.3f, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
      {"corner short", Box({2.5f, 0, 0}, {1, 1, 1}, {0, 45, 0}), false},
      // Edges passing crosswise: no face separates them, only the cross product of two edges.
      {"crossed edges apart", Box({2.1f, 2.1f, 0}, {1, 1, 1}, {45, 0, 45}), false},
      {"crossed edges overlapping", Box({1.9f, 1.9f, 0}, {1, 1, 1}, {45, 0, 45}), true},
  };
  // Touching does not count: half sizes 1 + 1 reach exactly 2, so a box at 2 is apart and one at
  // 1.99 overlaps. For the turned box, the corner reaches back to 2.3 - 1.414 = 0.886, inside the
  // unit box's face at 1, but only to 2.5 - 1.414 = 1.086 in the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unit.Overlaps(c.other), c.overlaps);
    EXPECT_EQ(c.other.Overlaps(unit), c.overlaps) << "either way round";
  }
}

TEST(BoxOverlap, AColliderBoxFollowsItsObjectsPlacementAndScale) {
  engine::World world;
  auto* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  parent->transform().SetEulerAngles({0, 90, 0});
  auto* o = world.CreateObject("Box", parent);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->size = {1, 2, 3};
  box->center = {0, 0, 1};
  const OrientedBox b = OrientedBox::Of(*box);
  EXPECT_NEAR(b.centre.x, 12, 1e-4f);  // local +z turned onto world +x, scaled by 2
  EXPECT_NEAR(b.centre.z, 0, 1e-4f);
  // Half the size times the parent's scale: {1, 2, 3} / 2 * 2 gives {1, 2, 3} again. The half
  // sizes stay in the box's own axis order even though the parent is turned; the turn shows only
  // in the axes.
  EXPECT_NEAR(b.half.x, 1, 1e-4f);
  EXPECT_NEAR(b.half.y, 2, 1e-4f);
  EXPECT_NEAR(b.half.z, 3, 1e-4f);
  EXPECT_NEAR(b.axes[2].x, 1, 1e-4f);
}

// Between two steps an interpolated body is drawn behind where it is simulated; the box of
// a collider on it, or on a child of it, is taken where the simulation has it.
TEST(BoxOverlap, ASimulatedBoxIsWhereTheBodyIsNotWhereItIsDrawn) {
  engine::World world;
  world.Service<engine::PhysicsWorld>();
  auto* falling = world.CreateObject("Falling");
  falling->transform().SetPosition({0, 10, 0});
  auto* body = falling->AddComponent<engine::RigidBody>();
  body->interpolate = true;
  falling->AddComponent<engine::BoxCollider>();
  auto* child = world.CreateObject("Child", falling);
  child->transform().SetLocalPosition({0, 0, 2});
  auto* childBox = child->AddComponent<engine::BoxCollider>();
  // Adds to the child's own offset of 2 along z, so the box should sit at x 1 and z 2 from the
  // body, at the body's height.
  childBox->center = {1, 0, 0};
  for (int frame = 0; frame < 20; ++frame) world.Step(1.0 / 60);
  const float drawn = falling->transform().position().y, simulated = body->position().y;
  // The body falls, so a drawing that lags behind is higher. Were the two heights equal, the
  // checks below could not tell which one a box had used.
  ASSERT_GT(drawn - simulated, 1e-3f) << "the frame must fall between two steps";
  EXPECT_NEAR(OrientedBox::Simulated(*falling->GetComponent<engine::BoxCollider>()).centre.y, simulated, 1e-5f);
  const OrientedBox c = OrientedBox::Simulated(*childBox);
  EXPECT_NEAR(c.centre.y, simulated, 1e-5f);
  EXPECT_NEAR(c.centre.x, 1, 1e-5f);
  EXPECT_NEAR(c.centre.z, 2, 1e-5f);
  // The same collider, asked the other way, gives the drawn height; the two functions must not be
  // swapped.
  EXPECT_NEAR(OrientedBox::Of(*childBox).centre.y, drawn, 1e-5f);
}

}  // namespace
