#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "app/record/FrameTimes.h"

namespace {

// The quantiles agree with those of the sorted times to half a microsecond, for a run of
// many frames, a short one, one with frames past the buckets, and none.
TEST(FrameTimes, QuantilesMatchASortOfEveryTimeToHalfAMicrosecond) {
  std::mt19937 random(7);
  std::lognormal_distribution<double> frame(-0.5, 0.6);  // around 0.6 ms, a long tail
  struct Case {
    const char* what;
    std::vector<double> times;
  } cases[] = {{"many", {}}, {"three", {0.25, 4.0, 1.5}}, {"past the buckets", {}}, {"one", {2.0}}};
  for (int i = 0; i < 50'000; ++i) cases[0].times.push_back(frame(random));
  for (int i = 0; i < 100; ++i) cases[2].times.push_back(i < 98 ? 1.0 : 250.0 + i);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FrameTimes times;
    for (double t : c.times) times.Add(t);
    std::vector<double> sorted = c.times;
    std::sort(sorted.begin(), sorted.end());
    for (double q : {0.5, 0.99}) {
      const double exact = sorted[static_cast<std::size_t>(static_cast<double>(sorted.size()) * q)];
      EXPECT_NEAR(times.Quantile(q), exact, 0.0005 + 1e-9) << "q " << q;
    }
  }
  EXPECT_EQ(FrameTimes().Quantile(0.5), 0.0);
}

}  // namespace
