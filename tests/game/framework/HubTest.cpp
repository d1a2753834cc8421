/*
 * Drives the event hub frame by frame and checks when, in what order and to whom its events
 * arrive, then tests its records, pool and callbacks on their own. Code passed to Frame() runs in
 * the update stage; listener changes and events made there are queued, and the events are
 * delivered in a later frame, so most tests register in one Frame, raise in the next and look at
 * the log after a third. The Ear listeners write to that shared log with the frame number, which
 * lets one comparison check order, timing and message together. After a step, frame() still gives
 * the number of the frame just run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HubFixture.h"
#include "engine/platform/Log.h"
#include "game/framework/ClassPool.h"
#include "game/framework/EventBuffering.h"
#include "game/framework/UiEvtMsg.h"

using testing::ElementsAre;
using testing::IsEmpty;
using namespace spine_test;
using Velmora::Orvel::Scripts::EventPriority;

namespace {

using HubFixture_Hub = Velmora::common::GlobalEventHandler;

// Adding and raising in one frame must work: the add takes effect before the event is delivered a
// frame later, so the event is not lost.
TEST_F(HubFixture, EventRaisedWithANewListenerReachesItNextFrameAsTheSameObject) {
  Ear* ear = MakeEar("ear");
  // The test keeps its own reference to the message because Ear stores bare pointers; with the
  // object still alive, the address comparison below can only match the very same message.
  auto msg = Msg(7);
  Frame([&] {
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear));
    Hub::TriggerEvent(Evt::AddScore, msg);
  });
  const auto raised = frame();
  EXPECT_THAT(log, IsEmpty());  // nothing is delivered while raising or in the same frame
  Frame();
  EXPECT_THAT(log, ElementsAre("ear.A" + At(raised + 1) + ":7"));
  ASSERT_EQ(ear->received.size(), 1u);
  EXPECT_EQ(ear->received[0], msg.get());
  Frame();
  EXPECT_EQ(log.size(), 1u);  // delivered once
}

// Listener b is added before a although it was made after it, so the expected order b, a can only
// come from the adds. Its extra listener on AddScore must stay silent, and the event raised
// without a message shows as "-".
TEST_F(HubFixture, ListenersOfOneKeyRunInTheOrderTheirAddsWereApplied) {
  Ear* a = MakeEar("a");
  Ear* b = MakeEar("b");
  Frame([&] {
    Hub::AddListener(Evt::GameTransportEnd, Cb::Bind<&Ear::OnB>(b));
    Hub::AddListener(Evt::GameTransportEnd, Cb::Bind<&Ear::OnA>(a));
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(b));
  });
  Frame([&] { Hub::TriggerEvent(Evt::GameTransportEnd); });
  Frame();
  const auto f = At(frame());
  EXPECT_THAT(log, ElementsAre("b.B" + f + ":-", "a.A" + f + ":-"));
}

// The frames after the raising one take the event past its delivery, so a complaint at that point
// would be captured too. Not one log line of any level is allowed.
TEST_F(HubFixture, EventWithoutListenersIsDroppedQuietly) {
  engine::LogCapture capture;
  Frame([] { Hub::TriggerEvent(Evt::DragEnd, nullptr); });
  Frame();
  Frame();
  EXPECT_TRUE(capture.Lines().empty());
}

// Neither mistake throws; each is logged as a warning naming the hub class, the key and the
// method. The adds and the remove are made in one frame, so the second add is checked against one
// that was itself still waiting in the queue.
TEST_F(HubFixture, DuplicateAddAndUnknownRemoveWarnAndChangeNothing) {
  engine::LogCapture capture;
  Ear* ear = MakeEar("ear");
  Frame([&] {
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear));
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear));
    Hub::RemoveListener(Evt::GameTransport, Cb::Bind<&Ear::OnB>(ear));
  });
  EXPECT_EQ(capture.Count("准备添加的监听方法已经存在"), 1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "GlobalEventHandler准备添加的监听方法已经存在! AddScore(event) => spine_test::Ear.OnA()"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "GlobalEventHandler准备移除的监听方法不存在! GameTransport(event) => spine_test::Ear.OnB()"));
  Frame([] { Hub::TriggerEvent(Evt::AddScore, Msg(1)); });
  Frame();
  EXPECT_EQ(log.size(), 1u);  // one registration, one call
}

TEST_F(HubFixture, ListenerChangesApplyInRequestOrder) {
  engine::LogCapture capture;
  Ear* ear = MakeEar("ear");
  Frame([&] {
    // add then remove: nothing stays registered
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear));
    // Were removes applied ahead of adds, this one would find nothing and warn, and the listener
    // would stay registered. The single warning counted below has to come from the GameTransport
    // remove.
    Hub::RemoveListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear));
    // remove then add: a warning, then registered
    Hub::RemoveListener(Evt::GameTransport, Cb::Bind<&Ear::OnB>(ear));
    Hub::AddListener(Evt::GameTransport, Cb::Bind<&Ear::OnB>(ear));
  });
  EXPECT_EQ(capture.Count("准备移除的监听方法不存在"), 1);
  Frame([] {
    Hub::TriggerEvent(Evt::AddScore, Msg(1));
    Hub::TriggerEvent(Evt::GameTransport, Msg(2));
  });
  Frame();
  EXPECT_THAT(log, ElementsAre("ear.B" + At(frame()) + ":2"));
}

// An empty callback is refused in the call itself with an exception, unlike a duplicate or unknown
// one, which is only logged once the queue is worked off.
TEST_F(HubFixture, EmptyCallbacksAreArgumentErrorsAndQueueNothing) {
  try {
    Hub::AddListener(Evt::AddScore, Cb());
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("准备添加的监听方法为空！"));
  }
  try {
    // Binding a method to a null target gives a callback that counts as empty, so it fails just
    // like Cb().
    Hub::RemoveListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(static_cast<Ear*>(nullptr)));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("准备移除的监听方法为空！"));
  }
  engine::LogCapture capture;
  Frame();
  EXPECT_TRUE(capture.Lines().empty());  // nothing was queued to warn about
}

// A High queue longer than its budget holds back the lower queues as well. Of 150 High events the
// first frame delivers 0 to 99; the second delivers 100 to 149, then Medium and Low, which makes
// 50 + 2 = 52 calls.
TEST_F(HubFixture, EachQueueTakesAtMostItsBudgetAndLowerPrioritiesWait) {
  Ear* ear = MakeEar("ear");
  Frame([&] {
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear));
    Hub::AddListener(Evt::GameTransport, Cb::Bind<&Ear::OnB>(ear));
  });
  Frame([] {
    // Low is raised first and High last, so the expected order can come only from the priorities,
    // not from the order of raising.
    Hub::TriggerEvent(Evt::GameTransport, Msg(-1), EventPriority::Low);
    Hub::TriggerEvent(Evt::GameTransport, Msg(-2), EventPriority::Medium);
    for (int i = 0; i < 150; ++i) Hub::TriggerEvent(Evt::AddScore, Msg(i), EventPriority::High);
  });
  Frame();
  ASSERT_EQ(log.size(), 100u);
  EXPECT_EQ(log.front(), "ear.A" + At(frame()) + ":0");
  EXPECT_EQ(log.back(), "ear.A" + At(frame()) + ":99");
  log.clear();
  Frame();  // the other 50 High events, then Medium before Low
  ASSERT_EQ(log.size(), 52u);
  // The log was cleared, so index 49 is the fiftieth call of this frame: message 100 + 49 = 149,
  // the last High one.
  EXPECT_EQ(log[49], "ear.A" + At(frame()) + ":149");
  EXPECT_EQ(log[50], "ear.B" + At(frame()) + ":-2");
  EXPECT_EQ(log[51], "ear.B" + At(frame()) + ":-1");
}

// Dispatch has a time limit besides its count budget. The first listener call sleeps 20 ms and
// overruns it, so even the next event of the same High queue waits a frame; nothing is dropped.
TEST_F(HubFixture, SlowListenerEndsTheDispatchCallAndEverythingElseWaits) {
  Ear* ear = MakeEar("ear");
  // Ear writes its log line before it calls alsoOnA, so the slow delivery is in the log even
  // though the sleep comes after it.
  ear->alsoOnA = [](const auto& m) {
    if (std::any_cast<int>(m->data) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  Frame([&] {
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear));
    Hub::AddListener(Evt::GameTransport, Cb::Bind<&Ear::OnB>(ear));
  });
  Frame([] {
    Hub::TriggerEvent(Evt::AddScore, Msg(0), EventPriority::High);
    Hub::TriggerEvent(Evt::AddScore, Msg(1), EventPriority::High);
    Hub::TriggerEvent(Evt::GameTransport, Msg(2), EventPriority::Low);
  });
  Frame();
  EXPECT_THAT(log, ElementsAre("ear.A" + At(frame()) + ":0"));
  Frame();
  EXPECT_THAT(log, ElementsAre("ear.A" + At(frame() - 1) + ":0", "ear.A" + At(frame()) + ":1",
                               "ear.B" + At(frame()) + ":2"));
}

// The delay is counted in scaled time. Ten frames at scale 0 add nothing; at scale 1 two steps of
// 0.25 s reach the 0.5 s delay, and the event then goes the usual way and arrives one frame later.
TEST_F(HubFixture, DelayedEventWaitsForScaledTimeAndStaysPendingOnAStandingClock) {
  Ear* ear = MakeEar("ear");
  // A quarter second is exact in binary, so two steps add up to exactly 0.5 and rounding cannot
  // shift the due frame.
  dt = 0.25;
  Frame([&] { Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear)); });
  world.clock().SetTimeScale(0.0f);
  Frame([] { Hub::instance()->InvokeTriggerEvent(Evt::AddScore, 0.5f, Msg(5)); });
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_THAT(log, IsEmpty());
  world.clock().SetTimeScale(1.0f);
  Frame();  // +0.25 s
  Frame();  // +0.50 s: due at this frame end
  EXPECT_THAT(log, IsEmpty());
  Frame();
  EXPECT_THAT(log, ElementsAre("ear.A" + At(frame()) + ":5"));
}

TEST_F(HubFixture, EventRaisedByAListenerArrivesNextFrameAndOthersKeepTheirMessage) {
  Ear* first = MakeEar("first");
  Ear* second = MakeEar("second");
  // Raises a new event while the hub is in the middle of delivering one. The second listener must
  // still get message 1, not 99, and the new event must not join the running pass.
  first->alsoOnA = [](const auto&) { Hub::TriggerEvent(Evt::GameTransport, Msg(99)); };
  Frame([&] {
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(first));
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(second));
    Hub::AddListener(Evt::GameTransport, Cb::Bind<&Ear::OnB>(second));
  });
  Frame([] { Hub::TriggerEvent(Evt::AddScore, Msg(1)); });
  Frame();
  // Kept in a variable because frame() moves on with the two later steps, while the expected lines
  // refer to this frame.
  const auto f = frame();
  EXPECT_THAT(log, ElementsAre("first.A" + At(f) + ":1", "second.A" + At(f) + ":1"));
  Frame();
  Frame();
  // raised during frame f's dispatch, promoted at f's end, delivered at f + 1
  EXPECT_THAT(log, ElementsAre("first.A" + At(f) + ":1", "second.A" + At(f) + ":1", "second.B" + At(f + 1) + ":99"));
}

// Removal is queued, so both events of the pass reach the listener and each call queues a removal.
// The first one takes the listener out, the second warns, and message 3 finds nobody.
TEST_F(HubFixture, ListenerRemovingItselfIsStillCalledForTheRestOfThePass) {
  Ear* ear = MakeEar("ear");
  ear->alsoOnA = [ear](const auto&) { Hub::RemoveListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear)); };
  Frame([&] { Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear)); });
  Frame([] {
    Hub::TriggerEvent(Evt::AddScore, Msg(1));
    Hub::TriggerEvent(Evt::AddScore, Msg(2));
  });
  engine::LogCapture capture;
  Frame();
  Frame([] { Hub::TriggerEvent(Evt::AddScore, Msg(3)); });
  Frame();
  // Two more frames have run since the delivery, hence frame() - 2 for both lines.
  EXPECT_THAT(log, ElementsAre("ear.A" + At(frame() - 2) + ":1", "ear.A" + At(frame() - 2) + ":2"));
  // the second self-removal found nothing left to remove
  EXPECT_EQ(capture.Count("准备移除的监听方法不存在"), 1);
}

// The exception is caught and logged as an error. It costs the later listeners of that event their
// call and ends the dispatch for the frame: good never hears message 1, while message 2 and the
// Low event arrive a frame later.
TEST_F(HubFixture, ThrowingListenerStopsThatEventOnlyAndLaterEventsStillArrive) {
  engine::LogCapture capture;
  Ear* bad = MakeEar("bad");
  Ear* good = MakeEar("good");
  bad->alsoOnA = [](const auto& m) {
    // Thrown after Ear has logged the call, which is why "bad.A" with message 1 still appears.
    if (std::any_cast<int>(m->data) == 1) throw std::runtime_error("listener broke");
  };
  Frame([&] {
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(bad));
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(good));
    Hub::AddListener(Evt::GameTransport, Cb::Bind<&Ear::OnB>(good));
  });
  Frame([] {
    Hub::TriggerEvent(Evt::AddScore, Msg(1));
    Hub::TriggerEvent(Evt::AddScore, Msg(2));
    Hub::TriggerEvent(Evt::GameTransport, Msg(3), EventPriority::Low);
  });
  Frame();
  const auto f = frame();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "listener broke"));
  EXPECT_THAT(log, ElementsAre("bad.A" + At(f) + ":1"));
  Frame();
  EXPECT_THAT(log, ElementsAre("bad.A" + At(f) + ":1", "bad.A" + At(f + 1) + ":2", "good.A" + At(f + 1) + ":2",
                               "good.B" + At(f + 1) + ":3"));
}

// The destroyed listener was registered first and never removed itself, so the hub has to pass
// over it and still reach the one behind it.
TEST_F(HubFixture, DestroyedListenerIsSkippedInsteadOfCalled) {
  Ear* gone = MakeEar("gone");
  Ear* kept = MakeEar("kept");
  Frame([&] {
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(gone));
    Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(kept));
  });
  // Destroyed between two frames, after its add was queued; from here on the pointer gone must not
  // be used.
  world.DestroyImmediate(&gone->sceneObject());
  Frame([] { Hub::TriggerEvent(Evt::AddScore, Msg(4)); });
  Frame();
  EXPECT_THAT(log, ElementsAre("kept.A" + At(frame()) + ":4"));
}

// A priority outside the enum does not throw at the call. The error is logged when the frame ends,
// and the event and listener queued behind the bad entry still go through, message 2 without any
// delay.
TEST_F(HubFixture, UnknownPriorityIsAnErrorOfTheFrameEndAndJamsNothing) {
  engine::LogCapture capture;
  Ear* ear = MakeEar("ear");
  Frame([&] { Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear)); });
  Frame([&] {
    Hub::TriggerEvent(Evt::AddScore, Msg(1), static_cast<EventPriority>(7));
    Hub::TriggerEvent(Evt::AddScore, Msg(2));
    Hub::AddListener(Evt::GameTransport, Cb::Bind<&Ear::OnB>(ear));
  });
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "7"));
  Frame([] { Hub::TriggerEvent(Evt::GameTransport, Msg(3)); });
  Frame();
  const auto f = frame();
  EXPECT_THAT(log, ElementsAre("ear.A" + At(f - 1) + ":2", "ear.B" + At(f) + ":3"));
  EXPECT_EQ(capture.Count("7"), 1);  // reported once, not at every frame end
}

// Registers itself with the hub as it is created, so every load of the scene brings a new listener
// without help from the test.
class Counter : public engine::Component {
  ENGINE_COMPONENT(Counter)
 public:
  // Set by the scene's loader after AddComponent returns, and Hear dereferences it unchecked, so
  // it must be set before the first event is delivered.
  int* calls = nullptr;
  void OnCreate() override {
    // Uses the file's own alias because the fixture's Hub is a protected name that this class
    // cannot reach.
    HubFixture_Hub::AddListener(Velmora::common::GlobalEvt::AddScore,
                                Velmora::Orvel::Scripts::EventCallback::Bind<&Counter::Hear>(this));
  }
  void Hear(const Velmora::Orvel::Scripts::EventMessagePtr&) { ++*calls; }
};

// One event after the reload must count exactly one call: two would mean the old scene's counter
// was still registered, none that the new one was not.
TEST_F(HubFixture, SceneReloadBringsAFreshHubWithOnlyTheNewSceneListeners) {
  int calls = 0;
  world.RegisterScene("ears", [&](engine::World& w) {
    w.CreateObject("driver")->AddComponent<Driver>();
    w.CreateObject("counter")->AddComponent<Counter>()->calls = &calls;
  });
  world.LoadScene("ears");
  driver = world.FindObjectOfType<Driver>();
  // By handle: a fresh hub may well sit at the old one's address.
  engine::Handle<Hub> first(Hub::instance());
  // Gives the first hub a full frame with its listener before the reload, so that there is
  // something that could wrongly be carried over.
  Frame();
  world.ReloadScene();
  // The reload replaces the scene's objects, so the driver has to be looked up again before the
  // next Frame() writes to it.
  driver = world.FindObjectOfType<Driver>();
  Hub* second = Hub::instance();
  EXPECT_FALSE(first) << "the old scene's hub is gone";
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(world.FindObjectsOfType<Hub>().size(), 1u);
  Frame([] { Hub::TriggerEvent(Evt::AddScore); });
  Frame();
  EXPECT_EQ(calls, 1);
}

// A second hub class: each concrete hub has a singleton (and an alive flag) of its own.
enum class TestKey { Ping };
class DisposableHub : public Velmora::Orvel::Scripts::EventHandlerProxy<DisposableHub, TestKey> {
  ENGINE_COMPONENT(DisposableHub)
};

// Once disposed, the hub's static calls do nothing: they neither throw nor bring the hub back.
// This holds for that world, through frames and a reload, while another world can still make its
// own.
TEST_F(HubFixture, AfterDisposeTheHubStaysGoneAndNothingCreatesIt) {
  Ear* ear = MakeEar("ear");
  DisposableHub* hub = DisposableHub::instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_NE(world.Find("DisposableHub"), nullptr);  // created on first use, named after its class
  DisposableHub::Dispose();
  Frame();
  EXPECT_EQ(DisposableHub::instance(), nullptr);
  DisposableHub::AddListener(TestKey::Ping, Cb::Bind<&Ear::OnA>(ear));
  DisposableHub::TriggerEvent(TestKey::Ping);
  Frame();
  Frame();
  EXPECT_THAT(log, IsEmpty());
  EXPECT_TRUE(world.FindObjectsOfType<DisposableHub>().empty());
  world.ReloadScene();
  EXPECT_EQ(DisposableHub::instance(), nullptr);  // also across scene loads
  engine::World next;  // gone for the disposed hub's world only
  EXPECT_NE(DisposableHub::instance(), nullptr);
  // Makes the fixture's world current again although next is newer, to show that the disposed
  // state belongs to the world. Locals end in reverse order, so this scope closes before next is
  // destroyed.
  engine::World::CurrentScope back(world);
  EXPECT_EQ(DisposableHub::instance(), nullptr);
}

// The static calls act on whichever world is current. Message 1 goes to the other world's hub,
// which has no listeners, so the log may hold message 2 alone.
TEST_F(HubFixture, AnotherWorldInTheProcessHasAHubOfItsOwn) {
  Ear* ear = MakeEar("ear");
  Frame([&] { Hub::AddListener(Evt::AddScore, Cb::Bind<&Ear::OnA>(ear)); });
  engine::World other;  // the newest world: outside any frame, statics reach it
  Hub* otherHub = Hub::instance();
  ASSERT_NE(otherHub, nullptr);
  EXPECT_EQ(&otherHub->world(), &other);
  Hub::TriggerEvent(Evt::AddScore, Msg(1));
  // Two steps, enough for message 1 to be queued and delivered, so a leak into this world's
  // listeners would show in the log.
  other.Step(dt);
  other.Step(dt);
  Frame([] { Hub::TriggerEvent(Evt::AddScore, Msg(2)); });  // inside this world's frame
  Frame();
  EXPECT_THAT(log, ElementsAre("ear.A" + At(frame()) + ":2"));
}

namespace {
class CartFullMsg : public Velmora::Orvel::Scripts::EventMessage {};
}  // namespace

// A missing message leaves its field empty, and a record whose priority was not set reads Medium.
// Enum keys print their name, integer keys their number.
TEST(EventRecord, TextFormNamesKeyMessageAndPriority) {
  Velmora::Orvel::Scripts::EventBuffering<Velmora::common::GlobalEvt> r;
  r.evt = Velmora::common::GlobalEvt::GameTransportEnd;
  EXPECT_EQ(r.ToString(), "(GameTransportEnd,,Medium)");
  r.evt = Velmora::common::GlobalEvt::AddScore;
  r.message = std::make_shared<Velmora::common::UiEvtMsg>();
  r.priority = EventPriority::High;
  EXPECT_EQ(r.ToString(), "(AddScore,UiEvtMsg,High)");
  Velmora::Orvel::Scripts::EventBuffering<int> plain;
  plain.evt = 4;
  plain.message = std::make_shared<Velmora::Orvel::Scripts::EventMessage>();
  EXPECT_EQ(plain.ToString(), "(4,EventMessage,Medium)");
  plain.message = std::make_shared<CartFullMsg>();  // a class with no text form of its own
  EXPECT_EQ(plain.ToString(), "(4,CartFullMsg,Medium)");
}

// The pool hands objects out in the order they came back and creates one when it is empty. A
// second return of an idle object is logged and ignored, so two later Pops can never share it.
TEST(ClassPoolTest, HandsOutTheLongestIdleFirstAndRefusesADoubleReturn) {
  engine::LogCapture capture;
  Velmora::Orvel::Scripts::ClassPool<std::string> pool;
  auto fresh = pool.Pop();
  ASSERT_NE(fresh, nullptr);
  // Made outside the pool, which takes it back and hands it out like one of its own.
  auto other = std::make_shared<std::string>("other");
  pool.Push(fresh);
  pool.Push(fresh);
  EXPECT_EQ(capture.Count("对象重复回收：item"), 1);
  EXPECT_EQ(pool.Count(), 1u);
  pool.Push(other);
  EXPECT_EQ(pool.Pop(), fresh);
  EXPECT_EQ(pool.Pop(), other);
  EXPECT_NE(pool.Pop(), nullptr);  // empty again: a new object

  // records are marked while idle instead of searched for
  Velmora::Orvel::Scripts::ClassPool<Velmora::Orvel::Scripts::EventBuffering<int>> records;
  auto r = records.Pop();
  records.Push(r);
  records.Push(r);
  // The capture spans both pools: one warning from the strings above and one from this record make
  // 2.
  EXPECT_EQ(capture.Count("对象重复回收：item"), 2);
  EXPECT_EQ(records.Count(), 1u);
  // Handing the record out must clear its idle mark, otherwise the return that follows would be
  // refused as a double.
  EXPECT_EQ(records.Pop(), r);
  records.Push(r);  // idle again after it was handed out: no warning
  EXPECT_EQ(capture.Count("对象重复回收：item"), 2);
}

// Removing a listener and spotting a duplicate both need two separately made callbacks to compare
// equal. These Ears belong to no world, so they are only bound and compared, never called.
TEST(EventCallbackTest, EqualExactlyForTheSameMethodOnTheSameTargetAndNamesIt) {
  std::vector<std::string> log;
  Ear a(&log, "a"), b(&log, "b");
  using Cb = Velmora::Orvel::Scripts::EventCallback;
  EXPECT_EQ(Cb::Bind<&Ear::OnA>(&a), Cb::Bind<&Ear::OnA>(&a));
  EXPECT_FALSE(Cb::Bind<&Ear::OnA>(&a) == Cb::Bind<&Ear::OnA>(&b));
  EXPECT_FALSE(Cb::Bind<&Ear::OnA>(&a) == Cb::Bind<&Ear::OnB>(&a));
  // the same object seen through another of its bases is the same target
  struct Mixed : Velmora::Orvel::Scripts::EventMessage, Ear {
    using Ear::Ear;
  } mixed(&log, "m");
  // Ear is the second base of Mixed, so this pointer normally holds another address than &mixed;
  // comparing raw addresses without converting to the same base would call them different targets.
  Ear* asEar = &mixed;
  EXPECT_EQ(Cb::Bind<&Ear::OnA>(asEar), Cb::Bind<&Ear::OnA>(&mixed));
  const auto cb = Cb::Bind<&Ear::OnB>(&a);
  // The class name carries its namespace but the method name stands bare; the hub's warnings join
  // the two as "spine_test::Ear.OnB()".
  EXPECT_EQ(cb.className(), "spine_test::Ear");
  EXPECT_EQ(cb.methodName(), "OnB");
  EXPECT_TRUE(Cb().empty());
}

}  // namespace
