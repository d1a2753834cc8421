#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Random.h"
#include "tests/game/shopping/ShoppingFixture.h"

namespace shoptest {
namespace {

using engine::Vec3;

// A computer shopper on a floor wide enough that every random-walk destination lies on the
// mesh as drawn, with the cart one unit ahead of it, and an "AI way-finding" to fill.
class NavigationTest : public ShoppingTest {
 protected:
  static constexpr double kStep = 0.02;  // one physics step per frame

  NavigationTest() {
    engine::Random::Seed(5);
    nav.settings.cellSize = 1.0f;  // coarse: the floor is large and flat
    auto* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {220, 1, 220};
    nav.Build();
  }

  engine::SceneObject* ComputerShopper(Vec3 at = {0, 0, 0}, float randomWalkTime = 0) {
    auto* shopper = MakeShopper(1, 5, at, "AI", false);
    world.CreateObject("手推车", shopper)->transform().SetLocalPosition({0, 0, 1});
    shopper->AddComponent<engine::NavAgent>();
    Pc(shopper).RandomWalkTime = randomWalkTime;
    shopper->SetActive(true);
    return shopper;
  }

  // A waypoint group under "AI way-finding", its points in walking order.
  engine::SceneObject* Group(const std::string& name, std::vector<Vec3> points, bool active = true) {
    if (!wayFinding) wayFinding = world.CreateObject("AI way-finding");
    auto* group = world.CreateObject(name, wayFinding);
    for (std::size_t i = 0; i < points.size(); ++i)
      world.CreateObject("p" + std::to_string(i), group)->transform().SetPosition(points[i]);
    group->SetActive(active);
    return group;
  }

  // Steps frames until `text` has been logged `times` times; the frames it took, or -1.
  int FramesUntilLogged(const std::string& text, int times = 1, int limit = 300) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1, kStep);
      if (log.Count(text) >= times) return i;
    }
    return -1;
  }

  static bool WholeAndInRange(float v) { return v == std::floor(v) && v >= -100 && v <= 99; }

  engine::NavMesh& nav = world.Service<engine::NavMesh>();
  engine::SceneObject* wayFinding = nullptr;
};

struct Candidates {
  const char* name;
  float aDistance, bDistance;
  bool aActive, bActive, aHasPoints;
  const char* taken;
};

void PrintTo(const Candidates& c, std::ostream* os) { *os << c.name; }

class NearestGroupTest : public NavigationTest, public ::testing::WithParamInterface<Candidates> {};

// The first group not yet taken is the candidate even when inactive; only an active group
// strictly nearer replaces it; a group without points is never one.
TEST_P(NearestGroupTest, SearchTakesTheGroupTheRuleNames) {
  const Candidates& c = GetParam();
  ComputerShopper();
  std::vector<Vec3> aPoints;
  if (c.aHasPoints) aPoints = {{c.aDistance, 0, 0}, {c.aDistance, 0, 5}};
  Group("A", aPoints, c.aActive);
  Group("B", {{0, 0, -c.bDistance}, {5, 0, -c.bDistance}}, c.bActive);
  ASSERT_GT(FramesUntilLogged("寻路"), 0);
  EXPECT_EQ(log.Count(std::string("寻路") + c.taken), 1);
  EXPECT_EQ(log.Count("寻路"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestGroupTest,
    ::testing::Values(Candidates{"NearerActiveWins", 10, 4, true, true, true, "B"},
                      Candidates{"InactiveNeverReplaces", 10, 4, true, false, true, "A"},
                      Candidates{"InactiveFirstStaysUnlessBeaten", 4, 10, false, true, true, "A"},
                      Candidates{"TieKeepsTheEarlier", 6, 6, true, true, true, "A"},
                      Candidates{"NoPointsNoCandidate", 1, 10, true, true, false, "B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, APointWithinReachIsPassedAndTheNextFollowsAFrameLaterUntilPlayEnds) {
  auto* shopper = ComputerShopper();
  auto* agent = shopper->GetComponent<engine::NavAgent>();
  Group("Aisle", {{0, 0, 1.5f}, {0, 0, 15}});  // the first half a unit from the cart
  ASSERT_GT(FramesUntilLogged("寻路Aisle"), 0);
  EXPECT_FALSE(agent->hasPath());  // passed without a destination
  Frames(1, kStep);
  ASSERT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->destination().x, 0.0f, 1e-3f);
  EXPECT_NEAR(agent->destination().z, 15.0f, 1e-3f);
  Frames(50, kStep);
  const float walked = shopper->transform().position().z;
  EXPECT_GT(walked, 2.0f);
  // The end of play stops it where it is, though the routine keeps renewing the destination.
  flow->playing = false;
  Frames(2, kStep);
  const Vec3 stopped = shopper->transform().position();
  Frames(60, kStep);
  EXPECT_LT(glm::distance(shopper->transform().position(), stopped), 1e-3f);
  EXPECT_EQ(agent->speed, 0.0f);
}

// After a group the shopper wanders for RandomWalkTime, drawing a destination every physics
// step, then searches again; once every group is taken it only alternates between a search
// that finds nothing and a walk.
TEST_F(NavigationTest, RandomWalkLastsItsTimeThenSearchAndWanderAlternateOnceAllIsTaken) {
  struct Case {
    float walkTime;
    int walkSteps;  // destinations drawn in one walk
  } cases[] = {{0, 1}, {0.05f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walkTime);
    auto* shopper = ComputerShopper({0, 0, 0}, c.walkTime);
    auto* agent = shopper->GetComponent<engine::NavAgent>();
    // Both at the cart: each is passed at once, A first (a tie keeps the earlier).
    Group("A", {{0, 0, 1}});
    Group("B", {{0, 0, 1}});
    ASSERT_GT(FramesUntilLogged("寻路A"), 0);
    Frames(1, kStep);  // A's routine ends: the next step wanders
    // Per physics step, whether a destination was drawn: the walk, B's search, B's end,
    // the walk, then a search that finds nothing before every walk.
    std::vector<bool> expected;
    auto walk = [&] { expected.insert(expected.end(), c.walkSteps, true); };
    walk();
    expected.insert(expected.end(), {false, false});
    walk();
    for (int i = 0; i < 3; ++i) expected.push_back(false), walk();
    std::vector<bool> drew;
    Vec3 last = agent->destination();
    for (std::size_t i = 0; i < expected.size(); ++i) {
      Frames(1, kStep);
      const bool drawn = agent->hasPath() && agent->destination() != last;
      if (drawn) {
        last = agent->destination();
        EXPECT_TRUE(WholeAndInRange(last.x) && WholeAndInRange(last.z)) << last.x << ", " << last.z;
      }
      drew.push_back(drawn);
      if (i == static_cast<std::size_t>(c.walkSteps)) {
        EXPECT_EQ(log.Count("寻路B"), 1);
      }
    }
    EXPECT_EQ(drew, expected);
    EXPECT_EQ(log.Count("寻路"), 2);
    world.DestroyImmediate(shopper);
    world.DestroyImmediate(wayFinding);
    wayFinding = nullptr;
    log.Clear();
  }
}

TEST_F(NavigationTest, EachShopperTakesEveryGroupForItself) {
  ComputerShopper({-2, 0, 0});
  ComputerShopper({2, 0, 0});
  Group("Only", {{0, 0, 8}, {0, 0, 12}});
  EXPECT_GT(FramesUntilLogged("寻路Only", 2), 0);
}

}  // namespace
}  // namespace shoptest
