/*
 * Pins down the frame in which tweens and sequences reach their end values and run their
 * callbacks. Each test on the fixture gets its own World, makes tweens or sequences, chains
 * settings and callbacks onto the returned handles, and then steps the world at 60 frames per
 * second; the tweens advance inside those steps. Results are read from scene objects, handles or
 * locals that the callbacks capture by reference, so those locals must outlive the tweens that
 * write to them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

class TweenTest : public ::testing::Test {
 protected:
  World world;
  // Refers to a service inside world, so world has to be declared before it.
  TweenSystem& tweens = world.Service<TweenSystem>();
  LogCapture log;
  // Steps until `done` holds and returns the number of frames it took (0 if never).
  template <class Pred>
  int FramesUntil(Pred done, int limit = 1000) {
    // The predicate is first tested after a step, so the count starts at 1 and 0 is free to mean
    // that the limit ran out.
    for (int i = 1; i <= limit; ++i) {
      world.Step(kFrame);
      if (done()) return i;
    }
    return 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
};

TEST_F(TweenTest, OneSecondMoveArrivesInTheFrameAtWhichOneSecondHasPassed) {
  SceneObject* box = world.CreateObject("box");
  box->transform().SetPosition({1, 0, 0});
  int completions = 0;
  Vec3 lastBefore{};
  Tween move = Tween::Move(box, {1, 0, 10}, 1.0f).OnComplete([&] { ++completions; });
  // Frame 59 is the last before arrival. With the default OutQuad ease z is then 10 * (1 -
  // (1/60)^2) = 9.997, above the 9.9 asked for below but still short of 10.
  for (int frame = 1; frame <= 59; ++frame) {
    world.Step(kFrame);
    ASSERT_EQ(completions, 0) << "frame " << frame;
    ASSERT_LT(box->transform().position().z, 10.0f) << "frame " << frame;
    lastBefore = box->transform().position();
  }
  EXPECT_GT(lastBefore.z, 9.9f);
  world.Step(kFrame);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(box->transform().position(), Vec3(1, 0, 10));
  EXPECT_TRUE(move.IsComplete());
  EXPECT_FALSE(move.IsActive());
  Frames(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, TimeIsScaled) {
  world.clock().SetTimeScale(0.5f);
  bool done = false;
  // With no setter the tween serves as a timer; one second at half speed takes 120 frames.
  Tween::Number(0, 1, 1.0f, nullptr).OnComplete([&] { done = true; });
  EXPECT_EQ(FramesUntil([&] { return done; }), 120);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsInTheNextFrame) {
  bool done = false;
  bool made = false;
  world.AddHook(FramePhase::Input, [&] {
    if (made) return;
    made = true;
    Tween::Number(0, 1, 0.5f, nullptr).OnComplete([&] { done = true; });
  });
  // Made in frame 1: half a second later is frame 31.
  EXPECT_EQ(FramesUntil([&] { return done; }), 31);
}

TEST_F(TweenTest, EasesAtTheMidpoint) {
  struct Case {
    Ease ease;
    float expected;
  };
  // At half time OutQuad gives 1 - 0.5^2 = 0.75 and InQuad 0.5^2 = 0.25. InOutQuad passes 0.5 just
  // as Linear does, so only the quarter points checked after the loop tell them apart.
  for (Case c : {Case{Ease::Linear, 50}, Case{Ease::OutQuad, 75}, Case{Ease::InQuad, 25}, Case{Ease::InOutQuad, 50}}) {
    float value = -1;
    Tween::Number(0, 100, 1.0f, [&](float v) { value = v; }).SetEase(c.ease);
    Frames(30);
    EXPECT_NEAR(value, c.expected, 0.01f) << static_cast<int>(c.ease);
    // These frames also finish the tween before value, which it writes through a reference, goes
    // out of scope.
    Frames(30);
    EXPECT_EQ(value, 100.0f);
  }
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  SceneObject* box = world.CreateObject("box");
  Tween::Move(box, {0, 0, 4}, 1.0f);
  Frames(30);
  EXPECT_NEAR(box->transform().position().z, 3.0f, 1e-3f);
}

TEST_F(TweenTest, RotationTurnsTheShortestWay) {
  SceneObject* box = world.CreateObject("box");
  box->transform().SetEulerAngles({0, 350, 0});
  Tween::Rotate(box, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  // The turn is 20 degrees through 0; the long way would be at 180 here. DeltaAngle is used
  // because a yaw near 0 may also read as almost 360.
  const float yaw = box->transform().eulerAngles().y;
  EXPECT_NEAR(DeltaAngle(yaw, 0), 0, 0.1f) << yaw;  // through 0, not through 180
  Frames(30);
  EXPECT_NEAR(DeltaAngle(box->transform().eulerAngles().y, 10), 0, 0.01f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstAdvances) {
  SceneObject* box = world.CreateObject("box");
  Tween::Move(box, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  box->transform().SetPosition({0, 0, 5});  // moved after the tween was made
  Frames(30);
  // Halfway from 5 to 10; a start value taken when the tween was made would give 5.
  EXPECT_NEAR(box->transform().position().z, 7.5f, 1e-3f);
}

TEST_F(TweenTest, SequencePlaysTweensOneAfterAnother) {
  std::vector<std::string> events;
  std::vector<std::uint64_t> frames;
  auto note = [&](std::string what) {
    events.push_back(std::move(what));
    frames.push_back(world.clock().frameCount());
  };
  float second = -1;
  Sequence seq = Sequence::Create();
  seq.Append(Tween::Number(0, 1, 0.5f, nullptr).OnComplete([&] { note("first"); }))
      .Append(Tween::Number(10, 20, 0.5f, [&](float v) { second = v; }).OnComplete([&] { note("second"); }))
      .AppendCallback([&] { note("callback"); })
      .AppendInterval(0.25f)
      .AppendCallback([&] { note("after the pause"); })
      .OnComplete([&] { note("sequence"); });
  Frames(15);
  EXPECT_EQ(second, -1.0f) << "the second tween waits for the first";
  // Frame 76 in all, one past the end: 0.5 s + 0.5 s + 0.25 s is 75 frames. A callback takes no
  // time, so it shares the frame in which the item before it ends.
  Frames(61);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "callback", "after the pause", "sequence"}));
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{30, 60, 60, 75, 75}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, KeptAliveEmptySequenceStartsALaterTweenWhenItIsAppended) {
  Sequence seq = tweens.CreateSequence().SetKeepAliveWhenEmpty(true);
  Frames(100);
  EXPECT_TRUE(seq.IsActive());
  std::vector<float> values;
  bool done = false;
  seq.Append(Tween::Number(3, 8, 0.5f, [&](float v) { values.push_back(v); }).OnComplete([&] { done = true; }));
  // The 100 idle frames do not count towards the tween, which takes its full 30 frames from here.
  EXPECT_EQ(FramesUntil([&] { return done; }), 30);
  EXPECT_EQ(values.size(), 30u);
  EXPECT_EQ(values.back(), 8.0f);
  EXPECT_TRUE(seq.IsActive());
  EXPECT_EQ(seq.queuedCount(), 0);

  // Queued while another plays: it waits for it.
  std::vector<int> order;
  seq.Append(Tween::Number(0, 1, 0.5f, nullptr).OnComplete([&] { order.push_back(1); }));
  Frames(10);
  seq.Append(Tween::Number(0, 1, 0.5f, nullptr).OnComplete([&] { order.push_back(2); }));
  // Now 29 frames into the first tween. The second, queued at frame 10, counts its half second
  // from the end of the first, so it is done after 60 frames and not 40.
  Frames(19);
  EXPECT_TRUE(order.empty());
  Frames(1);
  EXPECT_EQ(order, std::vector<int>{1});
  Frames(30);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, EmptySequenceNotKeptAliveEnds) {
  bool completed = false;
  Sequence seq = Sequence::Create().OnComplete([&] { completed = true; });
  Frames(1);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, TweenWhoseTargetIsGoneEndsQuietly) {
  SceneObject* box = world.CreateObject("box");
  SceneObject* other = world.CreateObject("other");
  bool completed = false;
  Tween move = Tween::Move(box, {0, 0, 10}, 1.0f).OnComplete([&] { completed = true; });
  bool nextRan = false;
  Sequence seq = Sequence::Create();
  seq.Append(Tween::Move(other, {5, 0, 0}, 0.5f).OnComplete([&] { completed = true; }))
      .Append(Tween::Number(0, 1, 0.1f, nullptr).OnComplete([&] { nextRan = true; }));
  Frames(10);
  world.DestroyImmediate(box);
  world.DestroyImmediate(other);
  // Covers the 50 frames the first move had left, so a completion still pending would show, and
  // the 6 frames of the sequence's next tween.
  Frames(80);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(move.IsComplete());
  EXPECT_TRUE(nextRan) << "the sequence goes on with its next tween";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenTest, LinkedOwnerGoneEndsNumberTweenQuietly) {
  SceneObject* label = world.CreateObject("label");
  int updates = 0;
  Tween::Number(0, 1, 1.0f, [&](float) { ++updates; }).SetLink(label);
  Frames(5);
  world.Destroy(label);  // gone at the end of the next frame
  Frames(60);
  // Five frames before Destroy and the one in which the label still exists.
  EXPECT_EQ(updates, 6);
}

TEST_F(TweenTest, KilledTweensAndSequencesRunNoMoreCallbacks) {
  int updates = 0;
  bool completed = false;
  Tween t = Tween::Number(0, 1, 1.0f, [&](float) { ++updates; }).OnComplete([&] { completed = true; });
  bool queuedRan = false;
  Sequence seq = Sequence::Create();
  seq.Append(Tween::Number(0, 1, 0.2f, nullptr)).Append(Tween::Number(0, 1, 0.2f, nullptr).OnComplete([&] { queuedRan = true; }));
  Frames(3);
  t.Kill();
  seq.Kill();
  Frames(90);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(queuedRan);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, ErrorInACallbackIsLoggedAndTheTweensGoOn) {
  float other = -1;
  Tween::Number(0, 1, 0.1f, nullptr).OnComplete([] { throw std::runtime_error("count-up broke"); });
  // Due to end in the same frame as the throwing tween made before it, so the error must not keep
  // this one from its end value.
  Tween::Number(0, 1, 0.1f, [&](float v) { other = v; });
  Frames(10);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "count-up broke"));
  EXPECT_EQ(other, 1.0f);
  bool later = false;
  Tween::Number(0, 1, 0.1f, nullptr).OnComplete([&] { later = true; });
  Frames(10);
  EXPECT_TRUE(later);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  bool chained = false;
  Tween victim = Tween::Number(0, 1, 1.0f, nullptr);
  // Runs while tweens are being advanced, so killing and adding here must not upset that update.
  // The chained tween ends by about frame 12, long before the victim's 60.
  Tween::Number(0, 1, 0.1f, nullptr).OnComplete([&] {
    victim.Kill();
    Tween::Number(0, 1, 0.1f, nullptr).OnComplete([&] { chained = true; });
  });
  Frames(20);
  EXPECT_TRUE(chained);
  EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenTest, StartedTweenCannotJoinASequence) {
  Tween t = Tween::Number(0, 1, 1.0f, nullptr);
  Frames(1);
  Sequence seq = Sequence::Create();
  EXPECT_THROW(seq.Append(t), std::logic_error);
  Tween fresh = Tween::Number(0, 1, 1.0f, nullptr);
  seq.Append(fresh);
  EXPECT_THROW(Sequence::Create().Append(fresh), std::logic_error);
}

TEST(TweenHandles, OutliveTheirWorld) {
  Tween t;
  Sequence s;
  {
    World world;
    t = Tween::Number(0, 1, 1.0f, nullptr);
    // Kept alive when empty, so the sequence is still running when the world goes; t has 59 of its
    // 60 frames left as well.
    s = Sequence::Create().SetKeepAliveWhenEmpty(true);
    world.Step(kFrame);
  }
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(s.IsActive());
  // Calls on handles whose world is gone, and on one that never had a tween, must do nothing.
  t.Kill();
  s.AppendInterval(1.0f).Kill();
  Tween empty;
  empty.OnComplete([] {}).Kill();
  EXPECT_FALSE(empty.IsActive());
}

}  // namespace
}  // namespace engine
