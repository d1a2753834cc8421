#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Culling.h"
#include "engine/render/ModelData.h"

using namespace engine;
using namespace engine::render_detail;

namespace {

// A camera at the origin looking down +z, 60 degrees tall, 16:9, from 0.3 to 100 m (the
// left-handed view our cameras use).
Mat4 ViewProj() {
  return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f) *
         glm::lookAtLH(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
}

Mat4 Placed(Vec3 position, Vec3 scale = Vec3(1)) {
  return glm::scale(glm::translate(Mat4(1.0f), position), scale);
}

TEST(Culling, ABoxIsKeptUnlessItLiesWhollyOutsideOnePlaneOfTheView) {
  const LocalBounds unit = BoundsOf(MeshShape::Box, nullptr);
  struct Case {
    const char* what;
    Mat4 model;
    bool visible;
  };
  // At 10 m the view is 5.77 m to either side of the middle in y, 10.26 m in x.
  const Case cases[] = {
      {"ahead", Placed({0, 0, 10}), true},
      {"behind the eye", Placed({0, 0, -3}), false},
      {"around the eye", Placed({0, 0, 0}, Vec3(4)), true},
      {"straddling the right edge", Placed({10.5f, 0, 10}), true},
      {"just past the right edge", Placed({11.4f, 0, 10}), false},
      {"above the top", Placed({0, 7, 10}), false},
      {"beyond the far plane", Placed({0, 0, 101}), false},
      {"straddling the far plane", Placed({0, 0, 100.2f}), true},
      {"larger than the view", Placed({0, 0, 50}, Vec3(500)), true},
      {"an upright pole beside the view", Placed({14, 0, 3}) * glm::scale(Mat4(1.0f), Vec3(1, 1, 10)), false},
      // A long thin box turned so that only its rotated end reaches into the view.
      {"a turned pole reaching in", glm::rotate(Placed({14, 0, 10}), glm::radians(90.0f), Vec3(0, 1, 0)) *
                                        glm::scale(Mat4(1.0f), Vec3(1, 1, 10)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MayBeVisible(ViewProj() * c.model, unit), c.visible);
  }
}

TEST(Culling, ModelsUseTheirOwnBoundsAndShapesTheUnitBox) {
  ModelData model;
  model.boundsMin = {-0.1f, 0.0f, -0.1f};
  model.boundsMax = {0.1f, 3.0f, 0.1f};
  // A model standing on its origin below the view, tall enough to reach into it.
  EXPECT_TRUE(MayBeVisible(ViewProj() * Placed({0, -7, 10}), BoundsOf(MeshShape::Box, &model)));
  EXPECT_FALSE(MayBeVisible(ViewProj() * Placed({0, -7, 10}), BoundsOf(MeshShape::Box, nullptr)));
  // The capsule is two tall, so it reaches a metre further than a box.
  EXPECT_TRUE(MayBeVisible(ViewProj() * Placed({0, -6.6f, 10}), BoundsOf(MeshShape::Capsule, nullptr)));
  EXPECT_FALSE(MayBeVisible(ViewProj() * Placed({0, -6.6f, 10}), BoundsOf(MeshShape::Sphere, nullptr)));
}

TEST(Culling, TheLightsBoxCullsCastersLikeAnyOtherClipSpace) {
  // An orthographic box 20 m wide around the origin, 50 m deep, seen from above.
  const Mat4 light = glm::orthoRH_NO(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f) *
                     glm::lookAtRH(Vec3(0, 40, 0), Vec3(0), Vec3(0, 0, 1));
  const LocalBounds unit = BoundsOf(MeshShape::Box, nullptr);
  EXPECT_TRUE(MayBeVisible(light * Placed({9.8f, 0, 0}), unit));
  EXPECT_FALSE(MayBeVisible(light * Placed({11, 0, 0}), unit));
  EXPECT_FALSE(MayBeVisible(light * Placed({0, 45, 0}), unit));  // above the sun's near plane
}

TEST(Culling, ACasterOutOfViewCountsOnlyWhenItsShadowCanFallIntoIt) {
  // Looking straight down from 20 m at a floor at 0: at the floor the view reaches 20.5 m
  // to either side in x. The sun stands 45 degrees high over +x.
  const Mat4 down = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f) *
                    glm::lookAtLH(Vec3(0, 20, 0), Vec3(0), Vec3(0, 0, 1));
  const Vec3 sun = glm::normalize(Vec3(1, 1, 0));
  struct Case {
    const char* what;
    Vec3 centre;
    float groundY;
    bool falls;
  };
  const Case cases[] = {
      {"in view", {0, 1, 0}, 0, true},
      {"beside the view on the sun's side", {22, 2, 0}, 0, true},
      {"beside the view away from the sun", {-22, 2, 0}, 0, false},
      {"high and far on the sun's side", {30, 10, 0}, 0, true},
      {"as high and far, over a floor just below it", {30, 10, 0}, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShadowMayFallInView(down, c.centre, 0.5f, sun, c.groundY), c.falls);
  }
}

TEST(Culling, AFloorFillsTheViewOnlyWhenEveryCornerOfTheScreenLandsOnIt) {
  const Mat4 lens = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
  const Mat4 fromAbove = glm::inverse(lens * glm::lookAtLH(Vec3(0, 20, 0), Vec3(0), Vec3(0, 0, 1)));
  // Pitched 20 degrees down: the top of the screen looks over the horizon.
  const Mat4 toHorizon = glm::inverse(lens * glm::lookAtLH(Vec3(0, 2, 0), Vec3(0, 2 - std::tan(0.35f), 1),
                                                           Vec3(0, 1, 0)));
  struct Case {
    const char* what;
    Mat4 inverseViewProj, floor;
    bool fills;
  };
  const Case cases[] = {
      {"a wide floor seen from above", fromAbove, Placed({0, 0, 0}, {60, 1, 60}), true},
      {"a floor narrower than the view", fromAbove, Placed({0, 0, 0}, {30, 1, 60}), false},
      {"a wide floor off to one side", fromAbove, Placed({40, 0, 0}, {60, 1, 60}), false},
      {"a floor above the eye", fromAbove, Placed({0, 25, 0}, {60, 1, 60}), false},
      {"a floor beyond the far plane", fromAbove, Placed({0, -90, 0}, {600, 1, 600}), false},
      {"the horizon in view", toHorizon, Placed({0, 0, 0}, {600, 1, 600}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaneFillsView(c.inverseViewProj, c.floor), c.fills);
  }
}

TEST(Culling, TheWorldRadiusFollowsScaleAndTurning) {
  const LocalBounds unit = BoundsOf(MeshShape::Box, nullptr);
  EXPECT_NEAR(WorldRadius(Placed({5, 5, 5}), unit), std::sqrt(3.0f) * 0.5f, 1e-5f);
  EXPECT_NEAR(WorldRadius(Placed({0, 0, 0}, {2, 4, 4}), unit), 3.0f, 1e-5f);
  const Mat4 turned = glm::rotate(Mat4(1.0f), 0.7f, glm::normalize(Vec3(1, 2, 3))) * glm::scale(Mat4(1.0f), {2, 4, 4});
  EXPECT_NEAR(WorldRadius(turned, unit), 3.0f, 1e-5f);
}

}  // namespace
