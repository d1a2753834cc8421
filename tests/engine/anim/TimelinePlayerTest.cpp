/*
 * Checks keyed transform tracks by sampling them directly, then checks the player that moves an
 * object along such a track. A player does nothing until Play is called; after that each
 * World::Step advances it by game time and poses its target, or its own object if no target was
 * set. It ends by reaching the last key, by Stop or by losing its target, unless it loops.
 */
#include <gtest/gtest.h>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/World.h"

using engine::TimelinePlayer;
using engine::Vec3;
using engine::World;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(TransformTrack, SamplesBetweenKeysAndHoldsTheEnds) {
  engine::TransformTrack t;
  // The keys must be put in time order by the track: sampled as added, 0.5 s would not give the
  // midpoint (0, 2, 0) of the keys at 0 and 1.
  t.AddPosition(2, {10, 0, 0}).AddPosition(0, {0, 0, 0}).AddPosition(1, {0, 4, 0});  // out of order
  t.AddEuler(0, {0, 0, 0}).AddEuler(1, {0, 90, 0});
  Vec3 p;
  struct Case {
    float time;
    Vec3 expected;
  };
  // -1 and 9 lie outside the keys and take the nearest end instead of running on beyond it.
  for (const Case& c : {Case{-1, {0, 0, 0}}, Case{0.5f, {0, 2, 0}}, Case{1, {0, 4, 0}}, Case{1.5f, {5, 2, 0}},
                        Case{9, {10, 0, 0}}}) {
    ASSERT_TRUE(t.SamplePosition(c.time, p));
    ExpectNear(p, c.expected);
  }
  engine::Quat q;
  ASSERT_TRUE(t.SampleRotation(0.5f, q));
  EXPECT_NEAR(engine::QuatToEuler(q).y, 45, 1e-3f);
  // A channel without keys reports false, which tells the caller to leave that part of the
  // transform alone.
  EXPECT_FALSE(t.SampleScale(0, p));
  // The longest channel decides: positions end at 2 s, rotations at 1 s.
  EXPECT_FLOAT_EQ(t.duration(), 2);
}

TEST(TimelinePlayer, PlaysOnItsTargetAndStopsOnTheLastKey) {
  World world;
  auto* director = world.CreateObject("timeline");
  auto* truck = world.CreateObject("truck");
  auto* player = director->AddComponent<TimelinePlayer>();
  player->target = truck;
  player->track.AddPosition(0, {0, 0, 0}).AddPosition(1, {0, 0, 10});
  player->track.AddEuler(0, {0, 0, 0}).AddEuler(1, {0, 90, 0});
  world.Step(0.5);
  // Half a second has passed, yet without Play the truck has not moved.
  EXPECT_FALSE(player->IsPlaying());
  ExpectNear(truck->transform().position(), {0, 0, 0});

  player->Play();
  world.Step(0.5);
  EXPECT_TRUE(player->IsPlaying());
  ExpectNear(truck->transform().position(), {0, 0, 5});
  // The total of 1.25 s overshoots the end at 1 s, so the pose must be that of the last key
  // exactly.
  world.Step(0.75);
  EXPECT_FALSE(player->IsPlaying());
  ExpectNear(truck->transform().position(), {0, 0, 10});
  EXPECT_NEAR(truck->transform().eulerAngles().y, 90, 1e-3f);
  ExpectNear(director->transform().position(), {0, 0, 0});  // the player's own object stays

  // Playing again starts over; Stop leaves the target where it is.
  player->Play();
  // No step lies in between: Play itself puts the target on the first key.
  ExpectNear(truck->transform().position(), {0, 0, 0});
  world.Step(0.25);
  player->Stop();
  world.Step(0.5);
  // A quarter second at 10 units a second gives 2.5; the half second after Stop adds nothing.
  ExpectNear(truck->transform().position(), {0, 0, 2.5f});
}

TEST(TimelinePlayer, RunsOnScaledTimeAndLoopsWhenAsked) {
  World world;
  auto* o = world.CreateObject("o");
  auto* player = o->AddComponent<TimelinePlayer>();
  player->loop = true;
  player->track.AddPosition(0, {0, 0, 0}).AddPosition(1, {1, 0, 0});
  player->Play();
  world.clock().SetTimeScale(0.5f);
  world.Step(1.0);  // half a second of game time
  ExpectNear(o->transform().localPosition(), {0.5f, 0, 0});
  world.clock().SetTimeScale(1);
  world.Step(0.75);  // 1.25: wrapped
  EXPECT_TRUE(player->IsPlaying());
  ExpectNear(o->transform().localPosition(), {0.25f, 0, 0});
}

TEST(TimelinePlayer, StopsWhenItsTargetIsDestroyed) {
  World world;
  auto* director = world.CreateObject("timeline");
  auto* target = world.CreateObject("camera");
  auto* player = director->AddComponent<TimelinePlayer>();
  player->target = target;
  player->track.AddPosition(0, {0, 0, 0}).AddPosition(1, {1, 0, 0});
  player->Play();
  world.DestroyImmediate(target);
  world.Step(0.5);
  EXPECT_FALSE(player->IsPlaying());
  // A target that died is not the same as none set: the player must not start moving its own
  // object instead.
  ExpectNear(director->transform().position(), {0, 0, 0});
}
