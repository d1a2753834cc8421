/*
 * Tests the event centre, which keeps an ordered list of delegates for each GameEvent and calls
 * them when an EventCallBack is dispatched. The free functions write their calls to a shared list,
 * which the fixture clears before each test, and a LogCapture collects the centre's notices.
 * Together they check order, duplicates, removal, refusal of empty delegates, errors, and changes
 * made during a dispatch. The last two tests look at EventCallBack alone and need no world.
 */
#include "game/legacy/EventStruct.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace {

std::vector<std::string> gCalls;
void First(EventCallBack& evt) { gCalls.push_back(std::string("first:") + ToString(evt.Type())); }
void Second(EventCallBack&) { gCalls.push_back("second"); }
// Throws so that a test can see both the wrapped error and that later listeners are skipped.
void Fails(EventCallBack&) { throw std::runtime_error("shelf is empty"); }

class Listener : public engine::Component {
  ENGINE_COMPONENT(Listener)
 public:
  void OnTouch(EventCallBack&) { ++gHeard; }
  // The count is static so that it can still be read after the component has been destroyed.
  static inline int gHeard = 0;
};

// The centre belongs to the world the game runs in; each test has a fresh one.
class EventStructTest : public testing::Test {
 protected:
  void SetUp() override { gCalls.clear(); }
  // Declared before the world, so it is built first and destroyed last and captures for the
  // world's whole life.
  engine::LogCapture log;
  engine::World world;
};

TEST_F(EventStructTest, DispatchWithoutListenersDoesNothingAndLogsNothing) {
  EventStruct::Dispath(EventCallBack(GameEvent::TOUCH_DOWN));
  // Registering and removing leaves an entry with no listeners, which is a different case from an
  // event that was never registered. The log is cleared afterwards because both calls write
  // notices.
  EventStruct::RegisterListener(GameEvent::TOUCH_UP, EventListenerDelegate::Bind<&First>());
  EventStruct::RemoveListener(GameEvent::TOUCH_UP, EventListenerDelegate::Bind<&First>());
  log.Clear();
  EventStruct::Dispath(EventCallBack(GameEvent::TOUCH_DOWN));
  EventStruct::Dispath(EventCallBack(GameEvent::TOUCH_UP));  // an entry, but empty
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventStructTest, ListenersRunInOrderOncePerRegistrationAndRemovalTakesOne) {
  const auto first = EventListenerDelegate::Bind<&First>();
  EventStruct::RegisterListener(GameEvent::TOUCH_DOWN, first);
  EventStruct::RegisterListener(GameEvent::TOUCH_DOWN, EventListenerDelegate::Bind<&Second>());
  EventStruct::RegisterListener(GameEvent::TOUCH_DOWN, first);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "NotifacitionCenter: 添加监视TOUCH_DOWN"));

  EventStruct::Dispath(EventCallBack(GameEvent::TOUCH_DOWN));
  EXPECT_THAT(gCalls, testing::ElementsAre("first:TOUCH_DOWN", "second", "first:TOUCH_DOWN"));

  // The most recent registration goes, so the order of the rest is kept.
  gCalls.clear();
  // The list is first, second, first. Taking the last match leaves first, second; taking the
  // earliest would leave second, first, and the expectation below would fail.
  EventStruct::RemoveListener(GameEvent::TOUCH_DOWN, first);
  EventStruct::Dispath(EventCallBack(GameEvent::TOUCH_DOWN));
  EXPECT_THAT(gCalls, testing::ElementsAre("first:TOUCH_DOWN", "second"));
}

TEST_F(EventStructTest, RemovingAgainAfterTheLastListenerKeepsTheEmptyEntry) {
  const auto first = EventListenerDelegate::Bind<&First>();
  EventStruct::RegisterListener(GameEvent::TOUCH_UP, first);
  EventStruct::RemoveListener(GameEvent::TOUCH_UP, first);
  log.Clear();
  // The entry still exists although it is empty, so this removal logs a single line, without the
  // extra "already removed" notice that SKIN_BUY gets below.
  EventStruct::RemoveListener(GameEvent::TOUCH_UP, first);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "NotifacitionCenter: 移除监视TOUCH_UP");

  // An event that never had an entry says so.
  log.Clear();
  EventStruct::RemoveListener(GameEvent::SKIN_BUY, first);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "NotifacitionCenter: 移除监视SKIN_BUY");
  EXPECT_EQ(log.Lines()[1].text, "NotifacitionCenter: 移除监视 已经移除了");
}

TEST_F(EventStructTest, EmptyListenersAreRefusedWithTheirErrors) {
  EventStruct::RegisterListener(GameEvent::TOUCH_DOWN, {});
  // The delegate has a callable but a null key, and that is enough to count as empty.
  EventStruct::RemoveListener(GameEvent::TOUCH_DOWN, EventListenerDelegate::Keyed(nullptr, [](EventCallBack&) {}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "registerObserver: listener不能为空"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "removeObserver: listener不能为空"));
  // The usual notice is missing, so a refused call stops at the check and does not reach the list.
  EXPECT_FALSE(log.Contains("NotifacitionCenter"));
  EXPECT_EQ(EventStruct::ListenerCount(GameEvent::TOUCH_DOWN), 0u);
}

TEST_F(EventStructTest, AFailingListenerStopsTheChainAndIsPassedOnWrapped) {
  EventStruct::RegisterListener(GameEvent::TOUCH_MOVE, EventListenerDelegate::Bind<&Fails>());
  EventStruct::RegisterListener(GameEvent::TOUCH_MOVE, EventListenerDelegate::Bind<&Second>());
  try {
    // Fails comes first in the list and throws, so Second, registered after it, must not run.
    EventStruct::Dispath(EventCallBack(GameEvent::TOUCH_MOVE));
    FAIL() << "the listener's error was swallowed";
  } catch (const EventDispatchError& e) {
    EXPECT_THAT(e.what(), testing::StartsWith("Error dispatching eventTOUCH_MOVE: shelf is empty "));
    try {
      // The dispatch error carries the original exception nested inside it. This rethrows that
      // cause, so its type and text can be checked separately from the wrapper.
      std::rethrow_if_nested(e);
      FAIL() << "no cause attached";
    } catch (const std::runtime_error& cause) {
      EXPECT_STREQ(cause.what(), "shelf is empty");
    }
  }
  EXPECT_TRUE(gCalls.empty()) << "the rest of the chain is skipped";
}

TEST_F(EventStructTest, ChangesMadeByAListenerApplyFromTheNextDispatch) {
  int added = 0;
  // Only the address of key matters: it gives the lambda delegate an identity.
  const int key = 0;
  EventStruct::RegisterListener(GameEvent::UPDATE_ITEM, EventListenerDelegate::Keyed(&key, [&](EventCallBack&) {
                                  ++added;
                                  EventStruct::RegisterListener(GameEvent::UPDATE_ITEM,
                                                                EventListenerDelegate::Bind<&Second>());
                                }));
  // The listener adds Second while the dispatch is running, yet Second is not called in that
  // round.
  EventStruct::Dispath(EventCallBack(GameEvent::UPDATE_ITEM));
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(gCalls.empty());
  // Second now runs once. The listener has added another Second in this same round, and that one
  // would be heard from the third dispatch on.
  EventStruct::Dispath(EventCallBack(GameEvent::UPDATE_ITEM));
  EXPECT_THAT(gCalls, testing::ElementsAre("second"));
}

// The centre outlives scenes; a listener left behind by a destroyed component is skipped.
TEST_F(EventStructTest, ListenerOfADestroyedComponentStaysRegisteredButIsNotCalled) {
  auto* listener = world.CreateObject("ear")->AddComponent<Listener>();
  // The delegate is bound to the component, which lets the centre notice that its target is gone.
  const auto delegate = EventListenerDelegate::Bind<&Listener::OnTouch>(listener);
  EventStruct::RegisterListener(GameEvent::TOUCH_DOWN, delegate);
  Listener::gHeard = 0;
  EventStruct::Dispath(EventCallBack(GameEvent::TOUCH_DOWN));
  EXPECT_EQ(Listener::gHeard, 1);
  world.DestroyImmediate(&listener->sceneObject());
  // The listener is skipped, so the count stays at 1, but the centre does not drop it: the entry
  // still counts one listener.
  EventStruct::Dispath(EventCallBack(GameEvent::TOUCH_DOWN));
  EXPECT_EQ(Listener::gHeard, 1);
  EXPECT_EQ(EventStruct::ListenerCount(GameEvent::TOUCH_DOWN), 1u);
}

struct Shopper {
  const char* name;
};
// Gives the sender its text form, which appears between the brackets in the expectation for
// SKIN_USE.
std::string ToString(const Shopper& s) { return std::string("Shopper ") + s.name; }

TEST(EventCallBackTest, TextFormNamesTheTypeAndTheSender) {
  EXPECT_EQ(EventCallBack(GameEvent::TOUCH_UP).ToString(), "TOUCH_UP [ null ] ");
  EXPECT_EQ(EventCallBack(GameEvent::SKIN_USE, Shopper{"Ada"}).ToString(), "SKIN_USE [ Shopper Ada ] ");
  // The arguments are held by shared pointer, the form in which an event takes them.
  auto args = std::make_shared<std::vector<std::any>>(std::vector<std::any>{1, 2});
  EXPECT_EQ(EventCallBack(GameEvent::KILL_ENEMY, args, std::string("boss")).ToString(), "KILL_ENEMY [ boss ] ")
      << "arguments are left out";
}

TEST(EventCallBackTest, CloneSharesTheArgumentsButNotTheSenderSlot) {
  auto args = std::make_shared<std::vector<std::any>>(std::vector<std::any>{1, 2});
  EventCallBack source(GameEvent::UPDATE_LEVEL, args, std::string("level"));
  EventCallBack copy = source.Clone();
  EXPECT_EQ(copy.Type(), GameEvent::UPDATE_LEVEL);
  EXPECT_EQ(copy.Sender().ToString(), "level");

  (*copy.Params())[0] = 42;
  // The write went through the copy and is seen by the source, because both hold the same argument
  // vector.
  EXPECT_EQ(std::any_cast<int>((*source.Params())[0]), 42);
  // The sender, in contrast, belongs to each event on its own, so replacing it in the copy leaves
  // "level" in the source.
  copy.SetSender(std::string("other"));
  EXPECT_EQ(source.Sender().ToString(), "level");
}

}  // namespace
