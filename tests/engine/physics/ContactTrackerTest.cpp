/*
 * Feeds contact observations to a ContactTracker by hand and checks the begin and end events it
 * derives. A step is a run of Observe() calls closed by Finish(). A pair begins once it is seen
 * penetrating, and ends when a step passes without a sighting of it.
 */
#include <gtest/gtest.h>

#include "engine/physics/ContactTracker.h"

namespace engine {
namespace {

using Events = std::vector<ContactTracker::Event>;

struct StepResult {
  Events began, ended;
};

StepResult Finish(ContactTracker& t) {
  StepResult r;
  t.Finish(r.began, r.ended);
  return r;
}

TEST(ContactTracker, PairBeginsOnPenetrationAndLastsWhileAnyPointRemains) {
  ContactTracker t;
  t.Observe(1, 2, false, /*penetrating=*/false, {});
  EXPECT_TRUE(Finish(t).began.empty());  // near, not touching yet
  // The ids come in reverse order, yet this is the same pair: events put the lower id in a.
  t.Observe(2, 1, false, true, {});
  auto r = Finish(t);
  ASSERT_EQ(r.began.size(), 1u);
  EXPECT_EQ(r.began[0].a, 1u);
  EXPECT_EQ(r.began[0].b, 2u);
  for (int i = 0; i < 3; ++i) {  // a resting contact hovering just above zero
    t.Observe(1, 2, false, false, {});
    r = Finish(t);
    EXPECT_TRUE(r.began.empty() && r.ended.empty());
  }
  r = Finish(t);  // no points at all
  ASSERT_EQ(r.ended.size(), 1u);
  EXPECT_FALSE(t.Touching(1, 2));
}

TEST(ContactTracker, ContactNormalIsOrientedTowardsTheLowerId) {
  ContactTracker t;
  // Storing the pair as (3, 7) swaps its sides, so the normal has to flip while the point stays.
  t.Observe(7, 3, false, true, {{1, 2, 3}, {0, 1, 0}});  // normal points towards 7
  auto r = Finish(t);
  ASSERT_EQ(r.began.size(), 1u);
  EXPECT_EQ(r.began[0].a, 3u);
  EXPECT_EQ(r.began[0].contact.normal, Vec3(0, -1, 0));
  EXPECT_EQ(r.began[0].contact.point, Vec3(1, 2, 3));
}

TEST(ContactTracker, ForgetEndsEveryPairOfAnIdAndEventsComeInIdOrder) {
  ContactTracker t;
  for (std::uint64_t other : {9u, 4u, 6u}) t.Observe(5, other, true, true, {});
  t.Observe(4, 6, true, true, {});
  auto r = Finish(t);
  ASSERT_EQ(r.began.size(), 4u);
  // The sorted pairs are (4,5), (4,6), (5,6) and (5,9).
  EXPECT_EQ(r.began[0].a, 4u);
  EXPECT_EQ(r.began[0].b, 5u);
  Events ended;
  t.Forget(5, ended);
  ASSERT_EQ(ended.size(), 3u);
  for (auto& e : ended) EXPECT_TRUE(e.trigger && (e.a == 5 || e.b == 5));
  EXPECT_TRUE(t.Touching(4, 6));
  EXPECT_EQ(t.touchingCount(), 1u);
}

}  // namespace
}  // namespace engine
