// The hub's building blocks where their shortcuts could go wrong: the stopwatch that
// skips most precise clock readings, the listener table that indexes small keys, and the
// pool that owns its records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <thread>

#include "HubFixture.h"
#include "engine/platform/Log.h"
#include "game/framework/EventBuffering.h"
#include "game/framework/EventHandlerProxy.h"
#include "game/framework/ListenerTable.h"
#include "game/framework/OwningPool.h"
#include "game/framework/Stopwatch.h"

using namespace spine_test;
using testing::ElementsAre;
using Velmora::Orvel::Scripts::Stopwatch;

namespace {

// A sleep never ends early, so "over" must hold whatever the load of the machine; a coarse
// clock trusted too far would answer "not yet" here.
TEST(StopwatchTest, AnswersOverOnceTheLimitHasPassedAndNotBefore) {
  for (int limit : {0, 1, 3, 4, 7, 15}) {
    Stopwatch watch;
    EXPECT_FALSE(watch.ElapsedMillisecondsOver(1 << 20)) << limit;
    std::this_thread::sleep_for(std::chrono::milliseconds(limit + 1));
    EXPECT_GE(watch.ElapsedMilliseconds(), limit + 1) << limit;
    EXPECT_TRUE(watch.ElapsedMillisecondsOver(limit)) << limit;
    // asked many times in a row (the precise clock is read only now and then)
    bool always = true;
    for (int i = 0; i < 200; ++i) always = always && watch.ElapsedMillisecondsOver(limit);
    EXPECT_TRUE(always) << limit;
    watch.Restart();
    EXPECT_FALSE(watch.ElapsedMillisecondsOver(1 << 20)) << limit;
  }
  Stopwatch watch;
  EXPECT_TRUE(watch.ElapsedMillisecondsOver(-1));  // no time at all is still over a negative limit
}

// Keys that the table indexes and keys it leaves to its dictionary, around the border and
// below zero, must each keep a list of their own.
enum class WideKey : int { Lowest = INT_MIN, Minus = -1, Zero = 0, Last = 1023, Border = 1024, Far = 1 << 20 };
class WideHub : public Velmora::Orvel::Scripts::EventHandlerProxy<WideHub, WideKey> {
  ENGINE_COMPONENT(WideHub)
};

TEST_F(HubFixture, EveryKindOfKeyValueReachesItsOwnListeners) {
  const WideKey keys[] = {WideKey::Lowest, WideKey::Minus, WideKey::Zero, WideKey::Last, WideKey::Border, WideKey::Far};
  std::vector<Ear*> ears;
  for (std::size_t i = 0; i < std::size(keys); ++i) ears.push_back(MakeEar("k" + std::to_string(i)));
  Frame([&] {
    for (std::size_t i = 0; i < std::size(keys); ++i) WideHub::AddListener(keys[i], Cb::Bind<&Ear::OnA>(ears[i]));
  });
  Frame([&] {
    for (std::size_t i = 0; i < std::size(keys); ++i) WideHub::TriggerEvent(keys[i], Msg(static_cast<int>(i)));
  });
  Frame();
  const auto f = At(frame());
  EXPECT_THAT(log, ElementsAre("k0.A" + f + ":0", "k1.A" + f + ":1", "k2.A" + f + ":2", "k3.A" + f + ":3",
                               "k4.A" + f + ":4", "k5.A" + f + ":5"));
}

// The hub remembers the last answer of instance(); these are the moments it must not be
// believed.
class ShortcutHub : public Velmora::Orvel::Scripts::EventHandlerProxy<ShortcutHub, int> {
  ENGINE_COMPONENT(ShortcutHub)
};

TEST_F(HubFixture, DisposedHubIsGoneAtOnceNotOnlyWhenItsObjectIsDestroyed) {
  ASSERT_NE(ShortcutHub::instance(), nullptr);
  ShortcutHub::Dispose();  // its component is destroyed at the frame's end
  EXPECT_EQ(ShortcutHub::instance(), nullptr);
}

TEST(HubInstanceTest, AWorldInThePlaceOfOneThatEndedGetsAHubOfItsOwn) {
  std::optional<engine::World> world;  // each new world at the very address of the last
  for (int i = 0; i < 3; ++i) {
    world.emplace();
    auto* hub = Velmora::common::GlobalEventHandler::instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(&hub->world(), &*world);
    EXPECT_FALSE(hub->IsDestroyed());
    world.reset();
  }
}

TEST(ListenerTableTest, FindsOnlyWhatWasCreatedForThatKey) {
  Velmora::Orvel::Scripts::ListenerTable<int, std::vector<int>> table;
  for (int key : {-7, 0, 5, 1023, 1024, INT_MAX}) {
    EXPECT_EQ(table.Find(key), nullptr) << key;
    table.GetOrCreate(key).push_back(key);
  }
  for (int key : {-7, 0, 5, 1023, 1024, INT_MAX}) {
    auto* list = table.Find(key);
    ASSERT_NE(list, nullptr) << key;
    EXPECT_THAT(*list, ElementsAre(key));
  }
  // keys between indexed ones have at most an empty list
  auto* between = table.Find(3);
  EXPECT_TRUE(between == nullptr || between->empty());

  Velmora::Orvel::Scripts::ListenerTable<std::string, std::vector<int>> named;
  EXPECT_EQ(named.Find("a"), nullptr);
  named.GetOrCreate("a").push_back(1);
  EXPECT_THAT(*named.Find("a"), ElementsAre(1));
}

TEST(OwningPoolTest, HandsOutTheLongestIdleFirstAndRefusesADoubleReturn) {
  engine::LogCapture capture;
  Velmora::Orvel::Scripts::OwningPool<Velmora::Orvel::Scripts::EventBuffering<int>> pool;
  auto* a = pool.Pop();
  auto* b = pool.Pop();
  ASSERT_NE(a, b);
  pool.Push(a);
  pool.Push(a);
  EXPECT_EQ(capture.Count("对象重复回收：item"), 1);
  EXPECT_EQ(pool.Count(), 1u);
  pool.Push(b);
  EXPECT_EQ(pool.Pop(), a);
  EXPECT_EQ(pool.Pop(), b);
  EXPECT_NE(pool.Pop(), nullptr);  // empty again: a new object
  pool.Push(a);  // idle again after it was handed out: no warning
  EXPECT_EQ(capture.Count("对象重复回收：item"), 1);
}

}  // namespace
