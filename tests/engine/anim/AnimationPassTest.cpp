/*
 * Steps small worlds and checks the animation pass: when hand-goal callbacks run, how arms and
 * legs are posed, and how parameters and clips behave. Helper components write their callbacks
 * into a log or a counter owned by the test, so call order can be compared as a list. Limbs are
 * plain child objects that the tests name "LeftArm", "RightLeg" and so on, and the pose is read
 * back from their transforms after World::Step. Hand goals are set either from OnHandGoals during
 * the pass or directly on the controller before a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

using engine::AnimationController;
using engine::Hand;
using engine::Vec3;
using engine::World;
using testing::ElementsAre;

namespace {

constexpr double kFrame = 1.0 / 60;

// Sets both hand goals to its targets, like a shopper holding a cart handle.
class HandsOnHandle : public engine::Component {
  ENGINE_COMPONENT(HandsOnHandle)
 public:
  // Must be set before the first step: the callbacks write through it without a null check. The
  // vector belongs to the test.
  std::vector<std::string>* log = nullptr;
  std::string name;
  Vec3 left{0, 0, 0}, right{0, 0, 0};
  bool throws = false;
  void OnHandGoals(int layer) override {
    // Logged before the throw, so the log shows that the callback was reached even when it fails.
    log->push_back(name + ".goals" + std::to_string(layer));
    if (throws) throw std::runtime_error("hand target missing");
    auto* anim = sceneObject().GetComponent<AnimationController>();
    // A goal needs both a weight and a position; weight 1 turns the arm fully to it.
    anim->SetHandPositionWeight(Hand::Left, 1);
    anim->SetHandPosition(Hand::Left, left);
    anim->SetHandPositionWeight(Hand::Right, 1);
    anim->SetHandPosition(Hand::Right, right);
  }
  void OnUpdate() override { log->push_back(name + ".update"); }
  void OnAfterUpdate() override { log->push_back(name + ".after"); }
};

// Has no other callback, so the pass must find it by the hand-goal flag alone; the
// subclass lacks its own ENGINE_COMPONENT and may override anything.
class OnlyHandGoals : public engine::Component {
  ENGINE_COMPONENT(OnlyHandGoals)
 public:
  int* calls = nullptr;
  void OnHandGoals(int) override { ++*calls; }
};
class OnlyHandGoalsSubclass : public OnlyHandGoals {
 public:
  // Adds 10 where the base adds 1, so the total tells which of the two was called and how often.
  void OnHandGoals(int) override { *calls += 10; }
};

}  // namespace

TEST(AnimationPass, ReachesComponentsWhoseOnlyCallbackIsOnHandGoals) {
  World world;
  int calls = 0;
  auto* o = world.CreateObject("a");
  o->AddComponent<AnimationController>();
  o->AddComponent<OnlyHandGoals>()->calls = &calls;
  o->AddComponent<OnlyHandGoalsSubclass>()->calls = &calls;
  // A controller with no hand-goal component beside it, so the pass also meets an object that has
  // nobody to call.
  auto* plain = world.CreateObject("b");
  plain->AddComponent<AnimationController>();
  // The controller does not carry the hand-goal flag itself, so it cannot be what makes the pass
  // find the components.
  EXPECT_FALSE(engine::AnimationController().FrameCallbacks() & engine::kCallsHandGoals);
  world.Step(kFrame);
  world.Step(kFrame);
  // Two steps of 1 from the base and 10 from the subclass: 2 * 11 = 22. A missed subclass would
  // give 2, a missed base 20.
  EXPECT_EQ(calls, 22);
}

TEST(AnimationPass, CallsOnHandGoalsBetweenUpdateAndAfterUpdateForEnabledActiveControllers) {
  std::vector<std::string> log;
  World world;
  auto make = [&](const char* name) {
    auto* o = world.CreateObject(name);
    auto* anim = o->AddComponent<AnimationController>();
    auto* h = o->AddComponent<HandsOnHandle>();
    h->log = &log;
    h->name = name;
    return anim;
  };
  make("a");
  auto* disabled = make("b");
  auto* inactive = make("c");
  // Disables the controller alone. Its HandsOnHandle stays enabled, so "b" still logs update and
  // after but gets no hand goals.
  disabled->SetEnabled(false);
  // Deactivates the whole object, so "c" must be missing from the log altogether.
  inactive->sceneObject().SetActive(false);
  world.Step(kFrame);
  // Drops the first step, so the comparison covers one later frame by itself.
  log.clear();
  world.Step(kFrame);
  // The callbacks run phase by phase across objects, not object by object: the updates, then the
  // goals, then the after-updates.
  EXPECT_THAT(log, ElementsAre("a.update", "b.update", "a.goals0", "a.after", "b.after"));

  disabled->SetEnabled(true);
  log.clear();
  world.Step(kFrame);
  EXPECT_THAT(log, ElementsAre("a.update", "b.update", "a.goals0", "b.goals0", "a.after", "b.after"));
}

TEST(AnimationPass, ControllersThatCullRunOnlyWhileSomethingDrawsTheWorld) {
  std::vector<std::string> log;
  World world;
  auto make = [&](const char* name, AnimationController::Culling culling) {
    auto* o = world.CreateObject(name);
    auto* anim = o->AddComponent<AnimationController>();
    anim->culling = culling;
    // A walk above 0 makes the phase advance whenever the pass runs, so walkPhase shows whether a
    // controller was skipped.
    anim->SetFloat("walk", 0.2f);
    world.CreateObject("LeftLeg", o);
    auto* h = o->AddComponent<HandsOnHandle>();
    h->log = &log;
    h->name = name;
    return anim;
  };
  auto* always = make("always", AnimationController::Culling::AlwaysAnimate);
  auto* culled = make("culled", AnimationController::Culling::WhenNotDrawn);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_THAT(log, testing::Not(testing::Contains("culled.goals0")));
  EXPECT_GT(always->walkPhase(), 0);
  // Still exactly 0 after two steps: a culled controller does not advance its walk unseen.
  EXPECT_EQ(culled->walkPhase(), 0);

  int draws = 0;
  // A hook in the Draw phase is what counts as something drawing the world; its callback has no
  // need to draw.
  const engine::HookId draw = world.AddHook(engine::FramePhase::Draw, "draw", [&] { ++draws; });
  log.clear();
  world.Step(kFrame);
  EXPECT_THAT(log, testing::Contains("culled.goals0"));
  EXPECT_GT(culled->walkPhase(), 0);
  EXPECT_EQ(draws, 1);

  world.RemoveHook(draw);
  // Kept to show that the walk freezes at its current phase once the hook is gone, rather than
  // starting over from 0.
  const float phase = culled->walkPhase();
  log.clear();
  world.Step(kFrame);
  EXPECT_THAT(log, testing::Not(testing::Contains("culled.goals0")));
  EXPECT_EQ(culled->walkPhase(), phase);
}

TEST(AnimationPass, AnErrorInOnHandGoalsIsLoggedAndTheNextControllerStillRuns) {
  engine::LogCapture capture;
  std::vector<std::string> log;
  World world;
  for (const char* name : {"a", "b"}) {
    auto* o = world.CreateObject(name);
    o->AddComponent<AnimationController>();
    auto* h = o->AddComponent<HandsOnHandle>();
    h->log = &log;
    h->name = name;
    // The first controller is the one that throws, so the second can run only if the pass carries
    // on after the error.
    h->throws = std::string(name) == "a";
  }
  world.Step(kFrame);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "hand target missing"));
  EXPECT_THAT(log, testing::Contains("b.goals0"));
}

TEST(AnimationPass, ArmsTurnTowardsTheirHandGoals) {
  World world;
  auto* body = world.CreateObject("shopper");
  auto* anim = body->AddComponent<AnimationController>();
  auto* hands = body->AddComponent<HandsOnHandle>();
  std::vector<std::string> log;
  hands->log = &log;
  auto* leftArm = world.CreateObject("LeftArm", body);
  leftArm->transform().SetLocalPosition({-0.3f, 1.4f, 0});
  auto* rightArm = world.CreateObject("RightArm", body);
  rightArm->transform().SetLocalPosition({0.3f, 1.4f, 0});
  hands->left = {-0.3f, 1.4f, 1};  // straight ahead of the shoulder
  hands->right = {0.3f, 0.4f, 0};  // straight below: the resting pose
  world.Step(kFrame);
  // An arm at rest hangs along its own -Y, so turning (0, -1, 0) by its rotation gives the
  // direction in which it points.
  const Vec3 leftPoints = leftArm->transform().rotation() * Vec3(0, -1, 0);
  EXPECT_NEAR(leftPoints.z, 1, 1e-4f);
  const Vec3 rightPoints = rightArm->transform().rotation() * Vec3(0, -1, 0);
  EXPECT_NEAR(rightPoints.y, -1, 1e-4f);
  EXPECT_EQ(anim->handGoal(Hand::Left).positionWeight, 1);

  // Half weight turns the arm half way (45 of 90 degrees).
  anim->SetEnabled(false);
  // Left enabled, this component would set both weights back to 1 during the step and undo the
  // half weight below.
  hands->SetEnabled(false);
  // Back to hanging straight down, so the turn is measured from a known start of 0 degrees.
  leftArm->transform().SetLocalRotation(engine::QuatIdentity());
  anim->SetHandPositionWeight(Hand::Left, 0.5f);
  anim->SetHandPositionWeight(Hand::Right, 0);
  anim->SetHandPosition(Hand::Left, {-0.3f, 1.4f, 1});
  anim->SetEnabled(true);
  world.Step(kFrame);
  const Vec3 half = leftArm->transform().rotation() * Vec3(0, -1, 0);
  // The goal is straight ahead and the arm hung straight down, 90 degrees apart, so weight 0.5
  // must give 45.
  EXPECT_NEAR(engine::AngleBetween(half, Vec3(0, -1, 0)), 45, 0.01f);
}

TEST(AnimationPass, WalkSwingsLegsAndArmsOppositeAndEasesBackAtRest) {
  World world;
  auto* body = world.CreateObject("shopper");
  auto* anim = body->AddComponent<AnimationController>();
  auto* model = world.CreateObject("model", body);
  auto* leftLeg = world.CreateObject("LeftLeg", model);
  auto* rightLeg = world.CreateObject("RightLeg", model);
  auto* leftArm = world.CreateObject("LeftArm", model);
  // The left leg starts turned by 90 degrees about Y. The swing must be added to that pose, not
  // replace it, so the checks on this leg measure from rest.
  const engine::Quat rest = engine::EulerToQuat({0, 90, 0});
  leftLeg->transform().SetLocalRotation(rest);
  auto swingOf = [](engine::SceneObject* o, const engine::Quat& from) {
    return engine::AngleBetween(o->transform().localRotation(), from);
  };
  world.Step(kFrame);
  EXPECT_NEAR(swingOf(leftLeg, rest), 0, 1e-3f);  // "walk" is 0: standing

  anim->SetFloat("walk", 0.2f);
  float maxSwing = 0;
  for (int i = 0; i < 60; ++i) {
    world.Step(kFrame);
    maxSwing = std::max(maxSwing, swingOf(leftLeg, rest));
    // The right leg mirrors the left one; the left arm goes with the right leg.
    const float l = engine::QuatToEuler(glm::inverse(rest) * leftLeg->transform().localRotation()).x;
    const float r = engine::QuatToEuler(rightLeg->transform().localRotation()).x;
    // DeltaAngle from 0 gives a signed angle, so 350 degrees counts as -10 and opposite swings can
    // be compared by sign.
    EXPECT_NEAR(engine::DeltaAngle(0, l), -engine::DeltaAngle(0, r), 1e-2f);
    EXPECT_NEAR(engine::DeltaAngle(0, engine::QuatToEuler(leftArm->transform().localRotation()).x),
                engine::DeltaAngle(0, r), 1e-2f);
  }
  // Without this lower bound the mirror checks above would also pass for limbs that do not move.
  EXPECT_GT(maxSwing, 20);
  EXPECT_LE(maxSwing, anim->walkSwingDegrees + 0.01f);

  anim->SetFloat("walk", 0);
  // Half a second at 60 steps per second is enough for the leg to ease back to its rest pose.
  for (int i = 0; i < 30; ++i) world.Step(kFrame);
  EXPECT_NEAR(swingOf(leftLeg, rest), 0, 1e-3f);
}

TEST(AnimationController, ParametersReadBackAndUnknownNamesAreFalseOrZero) {
  World world;
  auto* anim = world.CreateObject("o")->AddComponent<AnimationController>();
  anim->SetBool("gr", true);
  anim->SetFloat("walk", 0.2f);
  EXPECT_TRUE(anim->GetBool("gr"));
  EXPECT_FLOAT_EQ(anim->GetFloat("walk"), 0.2f);
  EXPECT_FALSE(anim->GetBool("jump"));
  EXPECT_EQ(anim->GetFloat("speed"), 0);
  EXPECT_FALSE(anim->HasFloat("speed"));
  // A weight above the range is clamped: 3 reads back as 1.
  anim->SetHandPositionWeight(Hand::Right, 3);
  EXPECT_EQ(anim->handGoal(Hand::Right).positionWeight, 1);

  // Copies carry their parameters.
  auto* copy = world.Instantiate(anim->sceneObject())->GetComponent<AnimationController>();
  EXPECT_TRUE(copy->GetBool("gr"));
}

TEST(AnimationController, ClipPlaysWhileEnabledAndLoops) {
  World world;
  auto* o = world.CreateObject("countdown");
  auto* anim = o->AddComponent<AnimationController>();
  // The scale goes from 1 up to 2 at 0.5 s and back to 1 at 1 s, so a quarter of a second in it is
  // 1.5.
  anim->clip.AddScale(0, {1, 1, 1}).AddScale(0.5f, {2, 2, 2}).AddScale(1, {1, 1, 1});
  anim->SetEnabled(false);
  world.Step(0.25);
  EXPECT_EQ(o->transform().localScale(), Vec3(1, 1, 1));
  anim->SetEnabled(true);
  // The 0.25 s spent disabled must not count. If it did, the clip would now be at 0.5 s with scale
  // 2.
  world.Step(0.25);
  EXPECT_NEAR(o->transform().localScale().x, 1.5f, 1e-4f);
  world.Step(0.25);
  world.Step(0.75);  // 1.25 s: wrapped to 0.25
  EXPECT_NEAR(o->transform().localScale().x, 1.5f, 1e-4f);

  // A clip that does not loop holds its end, and plays again when the object is shown again.
  anim->loopClip = false;
  // Far past the end of the one-second clip, so it holds the last key, scale 1.
  world.Step(2);
  EXPECT_NEAR(o->transform().localScale().x, 1, 1e-4f);
  // Hiding and showing the object starts the clip again from 0, so the next 0.25 s gives 1.5 and
  // not the held end.
  o->SetActive(false);
  o->SetActive(true);
  world.Step(0.25);
  EXPECT_NEAR(o->transform().localScale().x, 1.5f, 1e-4f);
}

// Upper arm and forearm of 0.35 each hanging from a shoulder at (0.3, 1.4, 0).
struct TwoBoneArm {
  // The members below are built from this world and from one another, so their order of
  // declaration matters.
  World world;
  engine::SceneObject* body = world.CreateObject("shopper");
  AnimationController* anim = body->AddComponent<AnimationController>();
  engine::SceneObject* arm = world.CreateObject("RightArm", body);
  // A child of the arm, as the hand is of the forearm: turning the upper arm carries the rest
  // along.
  engine::SceneObject* forearm = world.CreateObject("RightForearm", arm);
  engine::SceneObject* hand = world.CreateObject("RightHand", forearm);
  TwoBoneArm() {
    arm->transform().SetLocalPosition({0.3f, 1.4f, 0});
    forearm->transform().SetLocalPosition({0, -0.35f, 0});
    hand->transform().SetLocalPosition({0, -0.35f, 0});
  }
  // Sets the goal from outside the pass, as no component here answers OnHandGoals, and gives the
  // hand's world position after one step.
  Vec3 Reach(const Vec3& goal) {
    anim->SetHandPositionWeight(Hand::Right, 1);
    anim->SetHandPosition(Hand::Right, goal);
    world.Step(kFrame);
    return hand->transform().position();
  }
};

TEST(AnimationPass, ATwoBoneArmPutsTheHandOnAGoalWithinReach) {
  // Measured from the shoulder these lie about 0.60, 0.50, 0.55 and 0.40 away, within the 0.7 the
  // two bones span. The last is straight below, so the elbow must bend although the direction is
  // that of the resting arm.
  const Vec3 goals[] = {{0.25f, 1.0f, 0.45f}, {0.3f, 1.4f, 0.5f}, {0.5f, 0.9f, 0.1f}, {0.3f, 1.0f, 0}};
  for (const Vec3& goal : goals) {
    // A new arm for each goal, so no pose carries over from the one before.
    TwoBoneArm a;
    const Vec3 at = a.Reach(goal);
    EXPECT_LT(glm::distance(at, goal), 1e-3f) << goal.x << "," << goal.y << "," << goal.z;
    // The bones keep their lengths: the elbow bends rather than the arm stretching.
    EXPECT_NEAR(glm::distance(a.arm->transform().position(), a.forearm->transform().position()), 0.35f, 1e-4f);
    EXPECT_NEAR(glm::distance(a.forearm->transform().position(), at), 0.35f, 1e-4f);
  }
}

TEST(AnimationPass, ATwoBoneArmStretchesStraightTowardsAGoalOutOfReach) {
  TwoBoneArm a;
  // Two units straight ahead of the shoulder, far beyond the reach of 0.35 + 0.35 = 0.7.
  const Vec3 goal{0.3f, 1.4f, 2.0f};
  const Vec3 at = a.Reach(goal);
  EXPECT_NEAR(at.z, 0.7f, 1e-3f);  // fully stretched along the way to the goal
  EXPECT_NEAR(at.y, 1.4f, 1e-3f);
}
