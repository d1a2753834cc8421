// The bot's floor searches: the route planner that keeps its working numbers from one
// search to the next, and the floor cells that sort the solids for the shoppers' test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "app/record/FloorBuckets.h"
#include "app/bot/FloorPlan.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The position is the middle of the wall and the size its full extent, so the walls below, at
// height 1 and 2 tall, stand from 0 to 2.
void AddWall(engine::World& world, Vec3 at, Vec3 size) {
  auto* o = world.CreateObject("Wall");
  o->transform().SetPosition(at);
  o->AddComponent<engine::BoxCollider>()->size = size;
}

}  // namespace

// A plan that is reused for every trip is compared with one built anew for each, which has never
// searched. Numbers left over from an earlier search would show up as a different route.
TEST(FloorPlan, ARouteIsTheSameWhetherThePlanSearchedBeforeOrNot) {
  engine::World world;
  AddWall(world, {0, 1, 0}, {12, 2, 1});
  AddWall(world, {-4, 1, 5}, {1, 2, 8});
  AddWall(world, {5, 1, -5}, {1, 2, 6});
  const FloorPlan used = FloorPlan::FromScene(world, {-10, -10}, {10, 10}, 0.5f, 1.0f);
  const std::vector<std::pair<Vec2, Vec2>> trips = {
      {{-8, -8}, {8, 8}}, {{8, 8}, {-8, -8}}, {{0, -3}, {0, 3}}, {{-8, 8}, {8, -8}},
      {{0, -3}, {0, 3}},  {{2, 2}, {2, 2}},   {{-9, 0}, {9, 0}},  {{0, 0}, {0, 0}},  // the last starts inside a wall
  };
  // The second round repeats all eight trips after the reused plan has already been through the
  // odd ones: a trip that ends where it starts and one that starts inside a wall.
  for (int round = 0; round < 2; ++round)
    for (const auto& [from, to] : trips) {
      const FloorPlan fresh = FloorPlan::FromScene(world, {-10, -10}, {10, 10}, 0.5f, 1.0f);
      const auto expected = fresh.Route(from, to);
      const auto got = used.Route(from, to);
      // Stops here on a different length, because the loop below indexes both routes by the same
      // i.
      ASSERT_EQ(got.size(), expected.size()) << from.x << "," << from.y << " to " << to.x << "," << to.y;
      for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]);
    }
  EXPECT_FALSE(used.Route({-8, -8}, {8, 8}).empty());  // the trips above are not all dead ends
}

// The promise runs one way: a box that covers the point must be in the list, while boxes that do
// not cover it may be there too, so the test does not complain about extras. The fixed seed gives
// the same boxes and points on each run.
TEST(FloorBuckets, EveryBoxOverAPointIsAmongThoseNearIt) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-20, 20), extent(0.01f, 9);
  std::vector<Vec3> mins, maxs;
  for (int i = 0; i < 60; ++i) {
    const Vec3 lo(place(random), 0, place(random));
    mins.push_back(lo);
    maxs.push_back(lo + Vec3(extent(random), 1, extent(random)));
  }
  FloorBuckets buckets;
  buckets.Build(mins, maxs, 2.0f);
  std::vector<Vec2> points;
  // The factor 1.2 spreads points to 24 either way, past the lowest corners, which stop at 20, so
  // some fall where there are few boxes or none.
  for (int i = 0; i < 2000; ++i) points.push_back({place(random) * 1.2f, place(random) * 1.2f});
  for (std::size_t i = 0; i < mins.size(); ++i)  // on the very edges and corners too
    points.insert(points.end(), {{mins[i].x, mins[i].z}, {maxs[i].x, maxs[i].z}, {mins[i].x, maxs[i].z}});
  // A floor point is a Vec2 whose y is the world's z; heights play no part in the search.
  for (const Vec2& p : points) {
    const auto near = buckets.Near(p.x, p.y);
    EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
    for (int i = 0; i < static_cast<int>(mins.size()); ++i) {
      const auto u = static_cast<std::size_t>(i);
      // Edges count as covered, which is why corners were added to the points: they are copied
      // from the box's own numbers and so lie exactly on its edge.
      const bool over = p.x >= mins[u].x && p.x <= maxs[u].x && p.y >= mins[u].z && p.y <= maxs[u].z;
      if (over) {
        EXPECT_NE(std::find(near.begin(), near.end(), i), near.end()) << "box " << i << " at " << p.x << "," << p.y;
      }
    }
  }
}

// Here some boxes must also be left out, unlike in the random test. A box named in neither list is
// left open, such as box 0 beside the endless one. With no boxes at all, the case only shows that
// building and asking get through.
TEST(FloorBuckets, UnboundedAndUnknownBoxesAndPoints) {
  const float inf = INFINITY, nan = NAN;
  struct Case {
    const char* what;
    std::vector<Vec3> mins, maxs;
    Vec2 point;
    std::vector<int> in, out;  // boxes that must be near, and boxes that must not
  } cases[] = {
      {"no boxes", {}, {}, {0, 0}, {}, {}},
      {"off every box", {{0, 0, 0}, {3, 0, 0}}, {{1, 1, 1}, {4, 1, 1}}, {5, 5}, {}, {0, 1}},
      {"an unknown point", {{0, 0, 0}}, {{1, 1, 1}}, {nan, 0.5f}, {}, {0}},
      {"a box without end", {{0, 0, 0}, {-inf, 0, 0}}, {{1, 1, 1}, {2, 1, 2}}, {-1e30f, 1}, {1}, {}},
      {"a box with an unknown corner holds nothing", {{nan, 0, 0}, {0, 0, 0}}, {{1, 1, 1}, {1, 1, 1}}, {0.5f, 0.5f}, {1}, {0}},
  };
  // Comparisons with NaN are false, so an unknown point lies in no box and a box with an unknown
  // corner covers no point. The endless box runs from minus infinity to 2 in x and from 0 to 2 in
  // z, so it must be found even at x = -1e30, far beyond the other box.
  for (const auto& c : cases) {
    FloorBuckets buckets;
    buckets.Build(c.mins, c.maxs, 2.0f);
    const auto near = buckets.Near(c.point.x, c.point.y);
    for (const int i : c.in) EXPECT_NE(std::find(near.begin(), near.end(), i), near.end()) << c.what << ": box " << i;
    for (const int i : c.out) EXPECT_EQ(std::find(near.begin(), near.end(), i), near.end()) << c.what << ": box " << i;
  }
}
