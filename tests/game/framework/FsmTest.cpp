/*
 * Checks the Fsm and ListFsm state machines by letting callbacks append to a list and comparing it
 * with the expected sequence. AddStata registers a state or returns the one already there,
 * ChangeState runs the exit and enter callbacks, and OnUpdate or Tick runs the stay callback of
 * the current state. Later cases cover changes from inside callbacks, a throwing callback, pointer
 * and string keys, and the event that ListFsm passes along.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/framework/Fsm.h"
#include "game/framework/ListFsm.h"

using Velmora::Orvel::Scripts::Fsm;
using Velmora::Orvel::Scripts::ListFsm;

namespace {
enum class Phase { Idle, Push, Move };
const char* ToString(Phase p) {
  switch (p) {
    case Phase::Idle: return "Idle";
    case Phase::Push: return "Push";
    case Phase::Move: return "Move";
  }
  return "?";
}

struct Pointer {
  int id;
};

// A machine whose three states record every callback as "<state>.<enter|stay|exit>".
struct Recorded {
  Fsm<Phase> fsm;
  std::vector<std::string> calls;
  Recorded() {
    // Idle stays unregistered, so a test can use it as an unknown key or register it with
    // callbacks of its own.
    for (Phase p : {Phase::Push, Phase::Move}) {
      std::string n = ToString(p);
      fsm.AddStata(p)
          .AddEnterCallBack([this, n] { calls.push_back(n + ".enter"); })
          .AddStayCallBack([this, n] { calls.push_back(n + ".stay"); })
          .AddExitCallBack([this, n] { calls.push_back(n + ".exit"); });
    }
  }
};
}  // namespace

TEST(Fsm, ChangesRunExitOfTheOldThenEnterOfTheNewAndTicksTheCurrent) {
  Recorded r;
  r.fsm.OnUpdate();  // no state yet: nothing
  r.fsm.ChangeState(Phase::Push);
  r.fsm.OnUpdate();
  r.fsm.ChangeState(Phase::Push);  // already current: nothing
  r.fsm.ChangeState(Phase::Idle);  // never registered: nothing, Push stays current
  r.fsm.OnUpdate();
  r.fsm.ChangeState(Phase::Move);
  r.fsm.OnUpdate();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"Push.enter", "Push.stay", "Push.stay", "Push.exit", "Move.enter",
                                               "Move.stay"}));
}

TEST(Fsm, AStateWithoutCallbacksOnlyExitsThePreviousOne) {
  Recorded r;
  r.fsm.AddStata(Phase::Idle);
  r.fsm.ChangeState(Phase::Push);
  r.calls.clear();
  // Idle becomes current although it has no callbacks; otherwise the update below would add
  // another "Push.stay".
  r.fsm.ChangeState(Phase::Idle);
  r.fsm.OnUpdate();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"Push.exit"}));
}

TEST(Fsm, RepeatedRegistrationWarnsOnceWithTheKeyNameAndGivesTheSameState) {
  engine::LogCapture log;
  Fsm<Phase> fsm;
  auto& first = fsm.AddStata(Phase::Idle);
  EXPECT_TRUE(log.Lines().empty());
  auto& second = fsm.AddStata(Phase::Idle);
  EXPECT_EQ(&first, &second);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text, "重复添加状态Idle");
}

TEST(Fsm, ASecondCallbackReplacesTheFirstAndAnEmptyOneClearsTheSlot) {
  Fsm<Phase> fsm;
  std::string seen;
  auto& s = fsm.AddStata(Phase::Push);
  s.AddStayCallBack([&] { seen += "a"; }).AddStayCallBack([&] { seen += "b"; });
  fsm.ChangeState(Phase::Push);
  fsm.OnUpdate();
  EXPECT_EQ(seen, "b");
  // Clearing the slot makes the next update a no-op, so seen stays "b" instead of growing to "bb".
  s.AddStayCallBack(nullptr);
  fsm.OnUpdate();
  EXPECT_EQ(seen, "b");
}

TEST(Fsm, ChangesFromInsideCallbacks) {
  // From a stay callback: the usual hand-over to the next phase.
  Recorded r;
  // Push is already registered, so this returns the existing state and replaces only its stay
  // callback; the recorded enter and exit remain.
  r.fsm.AddStata(Phase::Push).AddStayCallBack([&r] {
    r.calls.push_back("Push.stay");
    r.fsm.ChangeState(Phase::Move);
  });
  r.fsm.ChangeState(Phase::Push);
  r.fsm.OnUpdate();
  r.fsm.OnUpdate();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"Push.enter", "Push.stay", "Push.exit", "Move.enter", "Move.stay"}));

  // From an enter callback: the inner change still sees the old state, and the outer
  // target becomes current when the outer call finishes.
  Recorded e;
  e.fsm.AddStata(Phase::Idle).AddStayCallBack([&e] { e.calls.push_back("Idle.stay"); });
  e.fsm.AddStata(Phase::Move).AddEnterCallBack([&e] {
    e.calls.push_back("Move.enter");
    e.fsm.ChangeState(Phase::Idle);
  });
  e.fsm.ChangeState(Phase::Push);
  e.calls.clear();
  // The outer change logs Push.exit and Move.enter. The inner change to Idle still finds Push
  // current and logs Push.exit again, then the outer call makes Move current, so Idle.stay never
  // appears.
  e.fsm.ChangeState(Phase::Move);
  e.fsm.OnUpdate();
  EXPECT_EQ(e.calls, (std::vector<std::string>{"Push.exit", "Move.enter", "Push.exit", "Move.stay"}));
}

TEST(Fsm, AnErrorInEnterReachesTheCallerAndKeepsTheCurrentState) {
  Recorded r;
  r.fsm.AddStata(Phase::Idle).AddEnterCallBack([] { throw std::runtime_error("boom"); });
  r.fsm.ChangeState(Phase::Push);
  // The current state is replaced only after enter returns, so the throw leaves Push current and
  // the next update ticks it.
  EXPECT_THROW(r.fsm.ChangeState(Phase::Idle), std::runtime_error);
  r.calls.clear();
  r.fsm.OnUpdate();
  EXPECT_EQ(r.calls, (std::vector<std::string>{"Push.stay"}));
}

TEST(Fsm, WorksWithReferenceKeysAndRejectsANullOne) {
  engine::LogCapture log;
  auto a = std::make_shared<std::string>("alpha");
  auto b = std::make_shared<std::string>("beta");
  Fsm<std::shared_ptr<std::string>> fsm;
  std::string seen;
  fsm.AddStata(a).AddEnterCallBack([&] { seen += "a"; });
  fsm.AddStata(b).AddEnterCallBack([&] { seen += "b"; });
  // For a pointer key the warning shows the string pointed to, not the address.
  fsm.AddStata(a);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "重复添加状态alpha"));
  fsm.ChangeState(b);
  fsm.ChangeState(a);
  EXPECT_EQ(seen, "ba");
  EXPECT_THROW(fsm.AddStata(nullptr), std::invalid_argument);

  Fsm<std::string> byText;  // keys compare by value
  auto& s = byText.AddStata(std::string("x"));
  EXPECT_EQ(&byText.AddStata("x"), &s);
}

TEST(ListFsm, PassesTheChangingEventToExitAndEnterAndTheTickingOneToStay) {
  ListFsm<Phase, Pointer> fsm;
  std::vector<std::string> calls;
  auto record = [&calls](const char* what) {
    return [&calls, what](const Pointer& e) { calls.push_back(std::string(what) + std::to_string(e.id)); };
  };
  fsm.AddStata(Phase::Push).AddEnterCallBack(record("Push.enter")).AddStayCallBack(record("Push.stay"))
      .AddExitCallBack(record("Push.exit"));
  fsm.AddStata(Phase::Idle).AddEnterCallBack(record("Idle.enter"));
  fsm.Tick(Pointer{0});
  fsm.ChangeState(Phase::Push, Pointer{1});
  fsm.Tick(Pointer{2});
  fsm.ChangeState(Phase::Push, Pointer{3});
  fsm.ChangeState(Phase::Move, Pointer{4});
  // Event 5 goes to both Push.exit and Idle.enter. Events 0, 3 and 4 leave no trace: no state was
  // current, Push was already current, and Move is not registered. Event 6 finds no stay callback
  // on Idle.
  fsm.ChangeState(Phase::Idle, Pointer{5});
  fsm.Tick(Pointer{6});
  EXPECT_EQ(calls, (std::vector<std::string>{"Push.enter1", "Push.stay2", "Push.exit5", "Idle.enter5"}));
}
