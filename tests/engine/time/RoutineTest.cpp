/*
 * Checks when coroutines and delayed calls on a component resume, and what ends them early, by
 * stepping a World by hand with fixed frame times. The components write to plain fields as they
 * run; a test starts a routine, calls Step a known number of times and reads those fields between
 * steps. The Clock tests leave the world out and feed frame times straight to BeginFrame, adding
 * up the physics steps it returns.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

using engine::Routine;
using engine::World;

namespace {
struct Waiter : engine::Component {
  ENGINE_COMPONENT(Waiter)
 public:
  std::vector<std::string> events;
  // Zero stands for not resumed yet, so a wait must not end in a frame numbered 0.
  std::uint64_t resumedFrame = 0;
  Routine WaitHalfSecond() {
    co_await engine::WaitSeconds{0.5};
    resumedFrame = world().clock().frameCount();
  }
  Routine Frames() {
    events.push_back("start");
    co_await engine::NextFrame{};
    events.push_back("next");
    co_await engine::EndOfFrame{};
    events.push_back("end");
    // Awaiting Inner runs it at once up to its own first wait, so "inner" is recorded in the same
    // step as "end".
    co_await Inner();
    events.push_back("after inner");
  }
  Routine Inner() {
    events.push_back("inner");
    co_await engine::WaitFrames{2};
    events.push_back("inner done");
  }
  Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("cart lost a wheel");
  }
  void Late() { events.push_back("late"); }
};

constexpr double kFrame = 1.0 / 60;
}  // namespace

TEST(Routines, WaitEndsInTheFirstFrameAfterItsScaledTimeHasPassed) {
  World world;
  auto* w = world.CreateObject("w")->AddComponent<Waiter>();
  world.Step(kFrame);
  const auto startFrame = world.clock().frameCount();
  const double start = world.clock().time();
  w->StartRoutine(w->WaitHalfSecond());
  std::uint64_t expected = 0;
  while (w->resumedFrame == 0 && world.clock().frameCount() < 100) {
    world.Step(kFrame);
    // Thirty frames of 1/60 s may sum to a hair under 0.5, hence the 1e-9. If the wait ended
    // early, the loop would stop with expected still 0 and the comparison would fail.
    if (expected == 0 && world.clock().time() + 1e-9 >= start + 0.5) expected = world.clock().frameCount();
  }
  EXPECT_EQ(w->resumedFrame, expected);
  EXPECT_EQ(w->resumedFrame, startFrame + 30);
}

TEST(Routines, AtATinyTimeScaleTheWaitKeepsWaiting) {
  World world;
  auto* w = world.CreateObject("w")->AddComponent<Waiter>();
  world.clock().SetTimeScale(0.001f);
  w->StartRoutine(w->WaitHalfSecond());
  for (int i = 0; i < 600; ++i) world.Step(kFrame);  // 10 s of real time is 0.01 s of game time
  EXPECT_EQ(w->resumedFrame, 0u);
  world.clock().SetTimeScale(1);
  // About 0.49 s of the wait is left, 29.4 frames at full speed, so 31 frames are enough.
  for (int i = 0; i < 31; ++i) world.Step(kFrame);
  EXPECT_NE(w->resumedFrame, 0u);
}

TEST(Routines, NextFrameEndOfFrameAndNestedRoutinesResumeInOrder) {
  World world;
  auto* w = world.CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Frames());
  EXPECT_EQ(w->events, (std::vector<std::string>{"start"}));
  world.Step(kFrame);
  EXPECT_EQ(w->events, (std::vector<std::string>{"start", "next", "end", "inner"}));
  world.Step(kFrame);
  // The inner WaitFrames{2} began in the first step and ends in the third, so this one adds
  // nothing.
  EXPECT_EQ(w->events.size(), 4u);
  world.Step(kFrame);
  EXPECT_EQ(w->events.back(), "after inner");
}

TEST(Routines, EndWithTheirComponentAndNeverResumeOnADeadOne) {
  World world;
  auto* o = world.CreateObject("w");
  auto* w = o->AddComponent<Waiter>();
  w->StartRoutine(w->Frames());
  o->SetActive(false);
  world.Step(kFrame);
  EXPECT_EQ(w->events.size(), 1u);
  o->SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(w->events.size(), 1u);  // deactivation ended it for good

  // The reactivated component accepts a new routine. After the destruction the checks ask the
  // world by id and no longer touch w.
  auto id = w->StartRoutine(w->Frames());
  world.DestroyImmediate(o);
  EXPECT_FALSE(world.routines().IsRunning(id));
  world.Step(kFrame);
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routines, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
  engine::LogCapture capture;
  World world;
  auto* w = world.CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Throws());
  w->StartRoutine(w->Frames());
  world.Step(kFrame);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cart lost a wheel"));
  EXPECT_EQ(w->events[1], "next");
}

TEST(DelayedCalls, RunAfterTheirScaledDelayUnlessTheComponentIsGone) {
  World world;
  auto* o = world.CreateObject("w");
  auto* w = o->AddComponent<Waiter>();
  // 0.1 s is six frames of 1/60 s: five steps give 0.083 s and no call, the sixth makes it.
  w->Invoke(&Waiter::Late, 0.1);
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  EXPECT_TRUE(w->events.empty());
  world.Step(kFrame);
  EXPECT_EQ(w->events, (std::vector<std::string>{"late"}));

  engine::Handle<Waiter> handle(w);
  int ranAfterDestruction = 0;
  w->Invoke(&Waiter::Late, 0.1);
  w->CallLater(0.1, [&] { ++ranAfterDestruction; });
  world.Destroy(o);
  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  EXPECT_FALSE(handle);
  EXPECT_EQ(ranAfterDestruction, 0);
}

TEST(Clock, PhysicsStepsFollowScaledTime) {
  engine::Clock clock;
  EXPECT_EQ(clock.BeginFrame(0.02), 1);
  // The physics step is 0.02 s and the remainder carries over: 0.01 is too little, the next 0.01
  // completes it.
  EXPECT_EQ(clock.BeginFrame(0.01), 0);
  EXPECT_EQ(clock.BeginFrame(0.01), 1);
  clock.SetTimeScale(0.001f);
  int steps = 0;
  for (int i = 0; i < 600; ++i) steps += clock.BeginFrame(1.0 / 60);
  EXPECT_EQ(steps, 0);
  EXPECT_NEAR(clock.time(), 0.04 + 0.01, 1e-6);
}

TEST(Clock, SecondsOfFramesAtCommonRatesAddUpExactlyWithExactlyTheirSteps) {
  for (int fps : {24, 30, 50, 60, 144, 240}) {
    engine::Clock clock;
    int steps = 0;
    for (int i = 0; i < fps * 3; ++i) steps += clock.BeginFrame(1.0 / fps);
    // None of these frame times is exact in binary, so a plain running sum could miss 3.0, yet no
    // tolerance is given. 3 s / 0.02 s makes the 150 steps.
    EXPECT_EQ(clock.time(), 3.0) << fps << " frames per second";
    EXPECT_EQ(steps, 150) << fps << " frames per second";
  }
}

namespace {
struct FrameWaiter : engine::Component {
  ENGINE_COMPONENT(FrameWaiter)
 public:
  int passes = 0;
  bool keepsAFloat = false;  // as game fields keep their times
  Routine OneFrameAtATime() {
    while (true) {
      ++passes;
      if (keepsAFloat) {
        // The float nearest 1/60 is about 0.0166666675, slightly longer than the frame, so a
        // strict comparison would wait one frame too many.
        const float dt = static_cast<float>(world().clock().frameDeltaTime());
        co_await engine::WaitSeconds{dt};
      } else {
        co_await engine::WaitSeconds{world().clock().frameDeltaTime()};
      }
    }
  }
};
}  // namespace

TEST(Routines, WaitingOneFrameTimeEndsInTheNextFrameAtCommonFrameRates) {
  for (bool asFloat : {false, true})
    for (double fps : {30.0, 50.0, 60.0, 144.0}) {
      World world;
      auto* w = world.CreateObject("w")->AddComponent<FrameWaiter>();
      w->keepsAFloat = asFloat;
      // One step first, so that frameDeltaTime already holds this rate's frame time when the
      // routine reads it.
      world.Step(1.0 / fps);
      w->StartRoutine(w->OneFrameAtATime());
      for (int i = 0; i < 100; ++i) world.Step(1.0 / fps);
      EXPECT_EQ(w->passes, 101) << fps << " frames per second" << (asFloat ? ", kept in a float" : "");
    }
}

namespace {
struct ConditionWaiter : engine::Component {
  ENGINE_COMPONENT(ConditionWaiter)
 public:
  bool resumed = false;
  // Taken by value so that the coroutine frame owns the condition; a reference would dangle once
  // the StartRoutine statement ends, while the wait goes on.
  Routine WaitFor(std::function<bool()> condition) {
    co_await engine::WaitUntil{std::move(condition)};
    resumed = true;
  }
};
}  // namespace

TEST(Routines, AConditionThatThrowsEndsOnlyItsRoutineWithAnError) {
  engine::LogCapture capture;
  World world;
  auto* w = world.CreateObject("w")->AddComponent<ConditionWaiter>();
  int calls = 0;
  auto throwing = [&calls]() -> bool {
    // The first check returns false so that the routine waits; the next throws. Handlers for
    // std::exception do not catch an int.
    if (++calls > 1) throw 42;  // not a std::exception
    return false;
  };
  // The thrown int carries no text, so the log is searched for this name.
  auto bad = w->StartRoutine(w->WaitFor(throwing), "bad wait");
  auto* other = world.CreateObject("o")->AddComponent<ConditionWaiter>();
  other->StartRoutine(other->WaitFor([] { return true; }));
  EXPECT_NO_THROW(world.Step(kFrame));
  EXPECT_FALSE(world.routines().IsRunning(bad));
  EXPECT_FALSE(w->resumed);
  EXPECT_TRUE(other->resumed);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "bad wait"));
}
