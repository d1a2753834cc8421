#include <gtest/gtest.h>

#include <vector>

#include "game/framework/Utils.h"

using engine::Vec2;
using engine::Vec3;

TEST(Utils, CheckInViewExcludesTheBorder) {
  EXPECT_FALSE(Utils::CheckInView(0, 5, 10, 10));
  EXPECT_FALSE(Utils::CheckInView(5, 10, 10, 10));
  EXPECT_TRUE(Utils::CheckInView(5, 5, 10, 10));
  EXPECT_TRUE(Utils::CheckInView(9.9f, 0.1f, 10, 10));
}

TEST(Utils, CalculateIntersectionBetterKeepsInsidePointsAndClampsOutsideOnesToTheBorder) {
  struct Case {
    float x, y, w, h;
    Vec2 expected;
  };
  const std::vector<Case> cases = {
      {5, 5, 10, 10, {5, 5}},        // inside
      {20, 5, 10, 10, {10, 5}},      // right
      {5, 20, 10, 10, {5, 10}},      // straight above: top
      {5, -20, 10, 10, {5, 0}},      // straight below: bottom, not left
      {-10, 5, 10, 10, {0, 5}},      // left
      {20, 20, 10, 10, {10, 10}},    // on the diagonal: right
      {0, 5, 10, 10, {0, 5}},        // on the border counts as outside, lands on it
      {-10, -10, 10, 10, {0, 0}},    // lower-left diagonal: left
      {12, 30, 20, 10, {10.4f, 10}},  // wide view, steep: top
      {30, 0, 20, 10, {20, 2.5f}},   // wide view, shallow below-right: right
      {30, -5, 20, 10, {20, 0}},     // wide view, below-right diagonal: bottom corner
      {-5, 25, 10, 10, {2.5f, 10}},  // above-left, steep: top
  };
  for (const auto& c : cases) {
    const Vec2 p = Utils::CalculateIntersectionBetter(c.x, c.y, c.w, c.h);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
  }
}

TEST(Utils, PointsBetweenExtrapolateAndDegenerateToStart) {
  const Vec3 a{1, 2, 3}, b{4, 6, 3};
  EXPECT_EQ(Utils::GetBetweenPointInPercentage(a, b, 0), a);
  const Vec3 end = Utils::GetBetweenPointInPercentage(a, b, 1);
  EXPECT_NEAR(glm::distance(end, b), 0, 1e-5);
  const Vec3 twice = Utils::GetBetweenPointInPercentage(a, b, 2);
  EXPECT_NEAR(glm::distance(twice, b + (b - a)), 0, 1e-5);
  EXPECT_EQ(Utils::GetBetweenPointInPercentage(a, a, 0.5f), a);

  // Distance along the line, not clamped at end, negative going away.
  EXPECT_NEAR(glm::distance(Utils::GetBetweenPointInLength(a, b, 10), Vec3(7, 10, 3)), 0, 1e-5);
  EXPECT_NEAR(glm::distance(Utils::GetBetweenPointInLength(a, b, -5), Vec3(-2, -2, 3)), 0, 1e-5);
  EXPECT_EQ(Utils::GetBetweenPointInLength(a, a, 3), a);
}

TEST(Utils, PointInPolygonByEvenOddCrossings) {
  const std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<Vec2> reversed(square.rbegin(), square.rend());
  EXPECT_TRUE(Utils::IsPointInPolygon({0.5f, 0.5f}, square));
  EXPECT_TRUE(Utils::IsPointInPolygon({0.5f, 0.5f}, reversed));
  EXPECT_FALSE(Utils::IsPointInPolygon({2, 0.5f}, square));
  EXPECT_FALSE(Utils::IsPointInPolygon({0.5f, -1}, square));
  // A concave "U": the notch is outside, the arms inside.
  const std::vector<Vec2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  EXPECT_FALSE(Utils::IsPointInPolygon({1.5f, 2}, u));
  EXPECT_TRUE(Utils::IsPointInPolygon({0.5f, 2}, u));
  EXPECT_TRUE(Utils::IsPointInPolygon({2.5f, 2}, u));
  EXPECT_FALSE(Utils::IsPointInPolygon({0.5f, 0.5f}, {}));
  EXPECT_FALSE(Utils::IsPointInPolygon({0, 0}, {{0, 0}}));
}
