/*
 * Checks the duration histogram on known values and then a world's frame profile, using sleeps of
 * known length as the work to be measured.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/FrameProfile.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(DurationHistogram, QuantilesAreWithinABucketOfTheSortedValue) {
  DurationHistogram h;
  EXPECT_EQ(h.Quantile(0.5), 0.0);
  for (int i = 1; i <= 1000; ++i) h.Add(i);  // 1 .. 1000 microseconds
  // The value at index 500 of 1 to 1000 is 501, and the 1.1 % tolerance allows about 5.5 for the
  // bucket's width.
  EXPECT_NEAR(h.Quantile(0.5), 501, 501 * 0.011);
  EXPECT_NEAR(h.Quantile(0.99), 991, 991 * 0.011);
  // The total is exact, not built from buckets: 1000 * 1001 / 2.
  EXPECT_DOUBLE_EQ(h.totalUs(), 500500);
  EXPECT_EQ(h.count(), 1000u);
  h.Add(0);  // nothing measurable is counted, in the lowest bucket
  EXPECT_EQ(h.Quantile(0), 0.0);
}

// A component whose every-frame work takes a known time: it shows up as game code.
class Slow : public Component {
  ENGINE_COMPONENT(Slow)
 public:
  void OnUpdate() override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
};

TEST(FrameProfile, TheWorldTimesEachPhaseOfEveryFrame) {
  World world;
  world.CreateObject("Slow")->AddComponent<Slow>();
  world.AddHook(FramePhase::Navigation, "nav", [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
  for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);
  const FrameProfile& p = world.profile();
  EXPECT_EQ(p.frames(), 5u);
  // A sleep lasts at least as long as asked, so the timings are checked against lower bounds just
  // under 2000 and 1000 microseconds.
  EXPECT_GE(p.Of(ProfilePhase::GameCode).p50Us, 1900);
  EXPECT_GE(p.Of(ProfilePhase::Navigation).p50Us, 900);
  EXPECT_LT(p.Of(ProfilePhase::Navigation).p50Us, p.Of(ProfilePhase::GameCode).p50Us);
  EXPECT_GE(p.Of(ProfilePhase::GameCode).totalUs, 5 * 1900);
  double phases = 0;
  for (std::size_t i = 0; i < kProfilePhaseCount; ++i) phases += p.LastUs(static_cast<ProfilePhase>(i));
  EXPECT_NEAR(phases, p.lastFrameUs(), 1.0) << "every moment of a frame goes to one phase";
  EXPECT_STREQ(ToString(ProfilePhase::PhysicsWriteBack), "physicsWriteBack");
}

}  // namespace
}  // namespace engine
