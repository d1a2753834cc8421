#include "app/record/StuckTimer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Ten seconds of observations at 50 per second, the shopper walking and where it is.
double Longest(const std::function<bool(double)>& walking, const std::function<engine::Vec3(double)>& at) {
  StuckTimer timer;
  for (int i = 0; i <= 500; ++i) {
    const double t = i * 0.02;
    timer.Observe(walking(t), at(t), t);
  }
  return timer.longest();
}

TEST(StuckTimer, CountsTheLongestWalkThatStayedWithinHalfAUnit) {
  auto always = [](double) { return true; };
  auto still = [](double) { return engine::Vec3(3, 0, 3); };
  struct Case {
    const char* name;
    std::function<bool(double)> walking;
    std::function<engine::Vec3(double)> at;
    double longest, tolerance;
  } cases[] = {
      {"pinned the whole time", always, still, 10, 1e-9},
      {"standing does not count", [](double) { return false; }, still, 0, 1e-9},
      {"walking at a unit a second", always, [](double t) { return engine::Vec3(t, 0, 0); }, 0.5, 0.021},
      {"only sideways distance counts", always, [](double t) { return engine::Vec3(0, t, 0); }, 10, 1e-9},
      // From its last half unit (at most a quarter second before 2 s) until it stops at 6 s.
      {"pinned from 2 s until it stops", [](double t) { return t < 6; },
       [](double t) { return engine::Vec3(t < 2 ? 2 * t : 4, 0, 0); }, 4.125, 0.126},
      {"a stop starts the count again", [](double t) { return t < 4 || t > 5; }, still, 5, 0.021},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Longest(c.walking, c.at), c.longest, c.tolerance);
  }
}

}  // namespace
