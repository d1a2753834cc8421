// The frame walks each callback only over the components whose type has it. These tests
// pin what that bookkeeping must not change: who is called, in which order, and what
// happens when the walked lists change while they are walked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Recorder.h"
#include "engine/core/World.h"

using engine::Component;
using engine::World;
using testing::ElementsAre;

namespace {

using Log = std::vector<std::string>;

// Logs "<name>.<callback>" for the callbacks its type overrides.
struct Logging : Component {
  Log* log = nullptr;
  std::string name;
  std::function<void()> onUpdate;  // runs once, in the next OnUpdate
  void Add(const char* what) { log->push_back(name + "." + what); }
};

struct UpdateOnly : Logging {
  ENGINE_COMPONENT(UpdateOnly)
 public:
  void OnUpdate() override {
    Add("update");
    if (auto once = std::exchange(onUpdate, nullptr)) once();
  }
};

struct AfterOnly : Logging {
  ENGINE_COMPONENT(AfterOnly)
 public:
  void OnAfterUpdate() override { Add("after"); }
};

struct PhysicsOnly : Logging {
  ENGINE_COMPONENT(PhysicsOnly)
 public:
  void OnPhysicsStep() override { Add("physics"); }
};

struct FirstOnly : Logging {
  ENGINE_COMPONENT(FirstOnly)
 public:
  void OnFirstFrame() override { Add("first"); }
};

// Overrides nothing itself: the walks must find its base's OnUpdate.
struct UpdateByBase : UpdateOnly {
  ENGINE_COMPONENT(UpdateByBase)
};

// A subclass without its own ENGINE_COMPONENT answers with its base's type.
struct NoCallbacks : Logging {
  ENGINE_COMPONENT(NoCallbacks)
};
struct UpdateWithoutMacro : NoCallbacks {
  void OnUpdate() override { Add("update"); }
};

template <class T>
T* Make(World& world, Log& log, std::string name, engine::SceneObject* parent = nullptr) {
  auto* c = world.CreateObject(name, parent)->AddComponent<T>();
  c->log = &log;
  c->name = std::move(name);
  return c;
}

}  // namespace

TEST(FrameWalks, EachTypeGetsTheCallbacksItOrItsBaseOverridesFromItsFirstFrame) {
  Log log;
  World world;
  Make<PhysicsOnly>(world, log, "physics");
  Make<FirstOnly>(world, log, "first");
  Make<UpdateOnly>(world, log, "update");
  Make<AfterOnly>(world, log, "after");
  Make<UpdateByBase>(world, log, "byBase");
  Make<NoCallbacks>(world, log, "none");
  Make<UpdateWithoutMacro>(world, log, "noMacro");
  world.Step(0.02);  // one physics step, before anything has started
  EXPECT_THAT(log, ElementsAre("first.first", "update.update", "byBase.update", "noMacro.update",
                               "after.after"));
  log.clear();
  world.Step(0.02);
  EXPECT_THAT(log, ElementsAre("physics.physics", "update.update", "byBase.update",
                               "noMacro.update", "after.after"));
}

TEST(FrameWalks, SwitchingAnObjectOffAndOnDuringAWalkActsFromTheCallThatFollows) {
  Log log;
  World world;
  auto* earlier = Make<UpdateOnly>(world, log, "earlier");
  auto* driver = Make<UpdateOnly>(world, log, "driver");
  auto* later = Make<UpdateOnly>(world, log, "later");
  auto* flicker = Make<UpdateOnly>(world, log, "flicker");
  auto* after = Make<AfterOnly>(world, log, "after");
  world.Step(1.0 / 60);
  log.clear();

  // Off for the rest of this walk: its update is skipped, its after-update too.
  driver->onUpdate = [&] {
    later->sceneObject().SetActive(false);
    after->sceneObject().SetActive(false);
  };
  world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("earlier.update", "driver.update", "flicker.update"));
  log.clear();

  // Back on during the walk: one still ahead is called in it, one already passed is not
  // called twice; off and on again at once changes nothing.
  driver->onUpdate = [&] {
    later->sceneObject().SetActive(true);
    after->sceneObject().SetActive(true);
    earlier->sceneObject().SetActive(false);
    earlier->sceneObject().SetActive(true);
    flicker->sceneObject().SetActive(false);
    flicker->sceneObject().SetActive(true);
  };
  world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("earlier.update", "driver.update", "later.update", "flicker.update",
                               "after.after"));
  log.clear();

  // Disabling the component, not the object, does the same.
  driver->onUpdate = [&] { later->SetEnabled(false); };
  world.Step(1.0 / 60);
  driver->onUpdate = [&] { later->SetEnabled(true); };
  world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("earlier.update", "driver.update", "flicker.update", "after.after",
                               "earlier.update", "driver.update", "later.update", "flicker.update",
                               "after.after"));
}

TEST(FrameWalks, AComponentAddedDuringOnUpdateIsCreatedAtOnceAndJoinsTheWalksNextFrame) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* driver = Make<UpdateOnly>(world, log, "driver");
  Make<UpdateOnly>(world, log, "later");
  world.Step(1.0 / 60);
  log.clear();
  driver->onUpdate = [&] {
    // Its object is older than "later", the component is not: it runs after "later".
    driver->sceneObject().AddComponent<Recorder>(&log, "added");
  };
  world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("driver.update", "added.create", "added.enable", "later.update"));
  log.clear();
  world.Step(0.02);
  EXPECT_THAT(log, ElementsAre("added.first", "driver.update", "later.update", "added.update",
                               "added.after"));
  log.clear();
  world.Step(0.02);
  EXPECT_THAT(log, ElementsAre("added.physics", "driver.update", "later.update", "added.update",
                               "added.after"));
}

TEST(FrameWalks, DestroyingDuringAWalkSkipsTheDestroyedAndKeepsTheRestInOrder) {
  Log log;
  World world;
  auto* driver = Make<UpdateOnly>(world, log, "driver");
  auto* victim = Make<UpdateOnly>(world, log, "victim");
  auto* deferred = Make<UpdateOnly>(world, log, "deferred");
  Make<UpdateOnly>(world, log, "last");
  Make<AfterOnly>(world, log, "after");
  world.Step(1.0 / 60);
  log.clear();
  engine::Handle<Component> deferredHandle(deferred);
  driver->onUpdate = [&] {
    world.DestroyImmediate(&victim->sceneObject());
    world.Destroy(deferred);  // at the end of the frame: still called in it
    // Destroying itself at once: its later callbacks of this frame are not run.
    world.DestroyImmediate(&driver->sceneObject());
  };
  world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("driver.update", "deferred.update", "last.update", "after.after"));
  EXPECT_FALSE(deferredHandle);
  log.clear();
  world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("last.update", "after.after"));
  EXPECT_EQ(world.AllComponents().size(), 2u);
}

TEST(FrameWalks, AHookThatAddsManyHooksToItsOwnStageKeepsRunning) {
  World world;
  int added = 0;
  std::string seen;
  const std::string mine = "still here";
  world.AddHook(engine::FramePhase::Draw, [&, mine] {
    // Enough to move the stage's list while this hook runs.
    for (int i = 0; i < 100; ++i) world.AddHook(engine::FramePhase::Draw, [&added] { ++added; });
    seen = mine;
  });
  world.Step(1.0 / 60);
  EXPECT_EQ(seen, "still here");
  EXPECT_EQ(added, 0) << "hooks added during a stage wait for its next walk";
  world.Step(1.0 / 60);
  EXPECT_EQ(added, 100);
}
