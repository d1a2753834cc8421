#include "engine/nav/NearestPolygon.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/nav/NavMeshBuilder.h"

namespace engine::detail {
namespace {

struct QueryFree {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// Whatever the pruning skips, the answer must be Detour's own: the same point for every
// position, on the floor, over a step within the climb, on a platform above, beside the
// shelves and far off the mesh.
TEST(NearestPolygon, FindsTheSamePointAsDetoursSearchOfTheWholeBox) {
  NavGeometry g;
  auto box = [&](Vec3 centre, Vec3 size) { g.AddBox(glm::scale(glm::translate(Mat4(1.0f), centre), size)); };
  box({0, -0.5f, 0}, {30, 1, 30});
  box({-8, 0.15f, -8}, {6, 0.3f, 6});  // a step the agents climb
  box({8, 0.75f, 8}, {8, 1.5f, 8});    // a platform too high to climb
  for (float z : {-4.0f, 2.0f}) box({0, 1, z}, {12, 2, 1.5f});
  std::string error;
  NavMeshPtr mesh = NavMeshBuilder::Build(g, NavBuildSettings{}, error);
  ASSERT_TRUE(mesh) << error;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
  ASSERT_FALSE(dtStatusFailed(query->init(mesh.get(), 256)));
  dtQueryFilter filter;
  NearestPolygon nearest;
  nearest.Reset(mesh.get());

  const float wide[3] = {200, 50, 200}, narrow[3] = {2, 4, 2};
  int found = 0, missed = 0;
  for (const float* extents : {wide, narrow})
    for (float y : {-3.0f, 0.2f, 0.6f, 1.7f, 12.0f})
      for (float x = -100; x < 100; x += 3.7f)
        for (float z = -100; z < 100; z += 4.3f) {
          const float at[3] = {x, y, z};
          dtPolyRef expectedRef = 0;
          float expected[3];
          query->findNearestPoly(at, extents, &filter, &expectedRef, expected);
          std::uint32_t ref = 0;
          float got[3];
          const bool ok = nearest.Find(*query, filter, at, extents, ref, got);
          ASSERT_EQ(ok, expectedRef != 0) << x << ", " << y << ", " << z;
          if (!ok) {
            ++missed;
            continue;
          }
          ++found;
          // Where two polygons share the nearest point either may be named; the point is the same.
          for (int k = 0; k < 3; ++k) ASSERT_NEAR(got[k], expected[k], 1e-4f) << x << ", " << y << ", " << z;
        }
  EXPECT_GT(found, 1000);
  EXPECT_GT(missed, 1000);  // the narrow box off the mesh finds nothing
  nearest.Reset(nullptr);
  std::uint32_t ref = 1;
  float out[3];
  const float at[3] = {0, 0, 0};
  EXPECT_FALSE(nearest.Find(*query, filter, at, wide, ref, out));
  EXPECT_EQ(ref, 0u);
}

// Answers are remembered: asking again gives the same answer, another filter or another
// mesh after Reset is asked afresh.
TEST(NearestPolygon, AnAnswerIsKeptOnlyForTheSameQuestionOnTheSameMesh) {
  auto build = [](float x) {
    NavGeometry g;
    g.AddBox(glm::scale(glm::translate(Mat4(1.0f), Vec3(x, -0.5f, 0)), Vec3(10, 1, 10)));
    std::string error;
    NavMeshPtr mesh = NavMeshBuilder::Build(g, NavBuildSettings{}, error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
  };
  NavMeshPtr left = build(-20), right = build(20);
  std::unique_ptr<dtNavMeshQuery, QueryFree> query(dtAllocNavMeshQuery());
  ASSERT_FALSE(dtStatusFailed(query->init(left.get(), 256)));
  dtQueryFilter filter, none;
  none.setIncludeFlags(0);
  NearestPolygon nearest;
  nearest.Reset(left.get());
  const float at[3] = {0, 0, 0}, extents[3] = {200, 50, 200};
  std::uint32_t ref = 0;
  float first[3], again[3];
  ASSERT_TRUE(nearest.Find(*query, filter, at, extents, ref, first));
  EXPECT_LT(first[0], -10);  // the near edge of the left floor
  const std::uint32_t firstRef = ref;
  ASSERT_TRUE(nearest.Find(*query, filter, at, extents, ref, again));
  EXPECT_EQ(ref, firstRef);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(again[k], first[k]);
  EXPECT_FALSE(nearest.Find(*query, none, at, extents, ref, again));  // every polygon filtered out

  ASSERT_FALSE(dtStatusFailed(query->init(right.get(), 256)));
  nearest.Reset(right.get());
  float moved[3];
  ASSERT_TRUE(nearest.Find(*query, filter, at, extents, ref, moved));
  EXPECT_GT(moved[0], 10);
}

}  // namespace
}  // namespace engine::detail
