/*
 * Checks the camera's conversions between screen, viewport and world against angles worked out by
 * hand, and how cameras are chosen and ordered in a World. The geometry tests share a fixture
 * whose World holds the screen size, and the cameras take their aspect from it, so resizing the
 * screen changes later results from the same camera. Screen points have their origin at the bottom
 * left, and z means distance along the camera's forward axis.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Gives each test its own World with a 16:9 screen, whose centre is pixel (640, 360). MakeCamera
// sets a 60 degree vertical field and a near plane at 0.3, the figures the expected values are
// built on.
class CameraMath : public testing::Test {
 protected:
  void SetUp() override { world.screen().SetSize(1280, 720); }

  Camera* MakeCamera(Vec3 position, Vec3 lookAt) {
    auto* o = world.CreateObject("Camera");
    o->transform().SetPosition(position);
    if (lookAt != position) o->transform().LookAt(lookAt);
    auto* c = o->AddComponent<Camera>();
    c->fieldOfView = 60;
    c->nearClipPlane = 0.3f;
    return c;
  }

  World world;
};

TEST_F(CameraMath, ScreenCentreGivesTheForwardRayFromTheNearPlane) {
  auto* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  Ray ray = cam->ScreenPointToRay({640, 360, 0});
  ExpectNear(ray.direction, {0, 0, 1});
  ExpectNear(ray.origin, {0, 0, 0.3f});

  // Placed and turned: the centre ray still runs along the camera's forward axis.
  auto* tilted = MakeCamera({0, 10, -10}, {0, 0, 0});
  Ray down = tilted->ScreenPointToRay({640, 360, 0});
  ExpectNear(down.direction, glm::normalize(Vec3{0, -10, 10}));
  // The eye is sqrt(200), about 14.14, from the origin, but the ray starts 0.3 further on at the
  // near plane, so that much less is left to travel.
  ExpectNear(down.GetPoint(std::sqrt(200.0f) - 0.3f), {0, 0, 0}, 1e-3f);
}

TEST_F(CameraMath, CornerRaysSpanTheFieldOfViewWithBottomLeftOrigin) {
  auto* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  // At distance 1 the view reaches t = 0.577 up and t * a = 1.026 sideways, so a corner ray runs
  // along (±1.026, ±0.577, 1) before normalising.
  const float t = std::tan(glm::radians(30.0f));  // half of the vertical field of view
  const float a = 1280.0f / 720.0f;
  struct Case {
    Vec3 screen;
    Vec3 expected;
  } cases[] = {
      {{0, 0, 0}, {-t * a, -t, 1}},        // bottom-left
      {{1280, 0, 0}, {t * a, -t, 1}},      // bottom-right
      {{0, 720, 0}, {-t * a, t, 1}},       // top-left: y grows upwards
      {{1280, 720, 0}, {t * a, t, 1}},     // top-right
      {{640, 720, 0}, {0, t, 1}},          // middle of the top edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
    ExpectNear(cam->ScreenPointToRay(c.screen).direction, glm::normalize(c.expected));
  }
}

TEST_F(CameraMath, WorldToScreenPointInvertsScreenPointToRayAndViewportToWorld) {
  auto* cam = MakeCamera({3, 5, -7}, {1, 0, 4});
  const Vec3 points[] = {{0, 0, 0}, {640, 360, 0}, {1280, 720, 0}, {100, 650, 0}, {1100, 40, 0}};
  for (const auto& screen : points) {
    SCOPED_TRACE(testing::Message() << screen.x << "," << screen.y);
    Ray ray = cam->ScreenPointToRay(screen);
    // Every point on the ray falls on the same pixel, so 12 is an arbitrary length. Only x and y
    // are compared, since away from the centre the forward distance is shorter than the length
    // along the ray.
    Vec3 back = cam->WorldToScreenPoint(ray.GetPoint(12.0f));
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);

    Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 8.0f});
    Vec3 again = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(again.x, screen.x, 1e-2f);
    EXPECT_NEAR(again.y, screen.y, 1e-2f);
    EXPECT_NEAR(again.z, 8.0f, 1e-3f);  // z is the distance along the forward axis
  }
}

TEST_F(CameraMath, ViewportToWorldPointPlacesZAlongTheForwardAxis) {
  auto* cam = MakeCamera({1, 2, 3}, {1, 2, 10});
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 5}), {1, 2, 8});
  const float t = std::tan(glm::radians(30.0f));
  // At distance 2 the top right corner lies 2 * 0.577 = 1.155 up and 2.053 across from the axis,
  // which gives about (3.053, 3.155, 5).
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 2}), {1 + 2 * t * 1280.0f / 720.0f, 2 + 2 * t, 5});
  ExpectNear(cam->ViewportToWorldPoint({0, 0.5f, 0}), {1, 2, 3});  // distance 0 is the eye
  // A point behind the camera reports a negative distance.
  EXPECT_LT(cam->WorldToScreenPoint({1, 2, 0}).z, 0.0f);
}

TEST_F(CameraMath, AspectFollowsTheScreenSize) {
  auto* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  world.screen().SetSize(800, 800);
  Vec3 corner = cam->ScreenPointToRay({800, 800, 0}).direction;
  // On a square screen the corner is as far across as up; an aspect kept from the 1280 by 720 size
  // would make x 1.78 times y.
  EXPECT_NEAR(corner.x, corner.y, kEps);
  world.screen().SetSize(0, 0);  // a minimised window must not poison the maths
  EXPECT_TRUE(std::isfinite(cam->ScreenPointToRay({0, 0, 0}).direction.x));
}

TEST_F(CameraMath, ProjectionPutsForwardPointsInsideTheClipVolume) {
  auto* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
  cam->farClipPlane = 100;
  auto clip = [&](Vec3 p) {
    Vec4 c = cam->ViewProjectionMatrix() * Vec4(p, 1);
    // Dividing by w turns clip coordinates into normalised ones, where the visible volume runs
    // from -1 to 1.
    return Vec3(c) / c.w;
  };
  // Tests x and y only; the lines below deal with depth.
  ExpectNear(clip({0, 0, 0}), {0, 0, clip({0, 0, 0}).z});
  EXPECT_GT(clip({0, 0, 0}).z, -1.0f);
  EXPECT_LT(clip({0, 0, 0}).z, 1.0f);
  EXPECT_LT(clip({0, 0, 0}).z, clip({0, 0, 50}).z);  // farther is deeper
  // The projection agrees with WorldToViewportPoint.
  Vec3 p{1.5f, -0.7f, 3};
  Vec3 v = cam->WorldToViewportPoint(p);
  // Viewport coordinates run from 0 to 1 and normalised ones from -1 to 1, hence v * 2 - 1.
  EXPECT_NEAR(clip(p).x, v.x * 2 - 1, kEps);
  EXPECT_NEAR(clip(p).y, v.y * 2 - 1, kEps);
}

TEST(CameraLookup, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr);
  auto* untagged = world.CreateObject("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), nullptr);

  // The hidden and the disabled camera are both tagged and created before the main one, so a
  // lookup that ignored either state would return the wrong camera.
  auto* hidden = world.CreateObject("Hidden");
  hidden->SetTag("MainCamera");
  hidden->AddComponent<Camera>();
  hidden->SetActive(false);
  auto* disabledObject = world.CreateObject("Disabled");
  disabledObject->SetTag("MainCamera");
  disabledObject->AddComponent<Camera>()->SetEnabled(false);
  auto* mainObject = world.CreateObject("Main");
  mainObject->SetTag("MainCamera");
  auto* main = mainObject->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), main);

  main->depth = -1;
  untagged->depth = 2;
  auto* second = world.CreateObject("Second")->AddComponent<Camera>();
  second->depth = 2;  // same depth as `untagged`: creation order decides
  auto order = Camera::AllInDrawOrder(world);
  // Five cameras exist, but the inactive and the disabled one are left out. The rest come in
  // rising depth: -1, then the two at 2.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], main);
  EXPECT_EQ(order[1], untagged);
  EXPECT_EQ(order[2], second);
}

}  // namespace

TEST_F(CameraMath, AMinimumHorizontalFieldWidensTheLensOnlyOnNarrowScreens) {
  auto* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  cam->fieldOfView = 50;
  cam->minHorizontalFieldOfView = 56;
  EXPECT_FLOAT_EQ(cam->verticalFieldOfView(), 50);  // 16:9 already sees 79 degrees across
  world.screen().SetSize(405, 720);
  const float tall = cam->verticalFieldOfView();
  // Turns the vertical angle back into the horizontal one. At aspect 405 / 720 = 0.5625, seeing 56
  // degrees across takes about 86.8 degrees of height.
  EXPECT_NEAR(2 * glm::degrees(std::atan(std::tan(glm::radians(tall) / 2) * cam->aspect())), 56, 1e-3f);
  // The screen's right edge lies on the 28-degree line, for the rays the bots aim along too.
  const Ray edge = cam->ScreenPointToRay({405, 360, 0});
  EXPECT_NEAR(glm::degrees(std::atan2(edge.direction.x, edge.direction.z)), 28, 1e-3f);
  // At aspect 0.1, 56 degrees across would need about 159 degrees of height, so maxFieldOfView
  // takes over and the horizontal minimum is no longer met.
  world.screen().SetSize(100, 1000);  // capped, however narrow
  EXPECT_FLOAT_EQ(cam->verticalFieldOfView(), cam->maxFieldOfView);
}
