/*
 * Drives a World through scene loads, frames and destruction, and checks the order in which
 * component callbacks, frame hooks and service destructors run. Recorder components and hooks
 * append strings to a local log, which a test clears before the part it wants to judge and then
 * compares. Locals are destroyed in reverse order, so the log has to be declared ahead of the
 * world. Steps get explicit durations, so that the result does not hang on real time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/platform/Log.h"

using engine::World;
using testing::ElementsAre;

TEST(Lifecycle, OneFrameRunsTheStagesInTheDocumentedOrder) {
  using engine::FramePhase;
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  world.RegisterScene("s", [&](World& w) { w.CreateObject("a")->AddComponent<Recorder>(&log, "a"); });
  world.LoadScene("s");
  // Added in reverse, so that only the declared order can put them right.
  for (auto phase : {FramePhase::EndOfFrame, FramePhase::Draw, FramePhase::UiLayout, FramePhase::Animation,
                     FramePhase::Tweens, FramePhase::Navigation, FramePhase::UiEvents,
                     FramePhase::PhysicsInterpolation, FramePhase::PhysicsStep, FramePhase::AppServices,
                     FramePhase::Input})
    world.AddHook(phase, [&log, phase] { log.push_back(engine::ToString(phase)); });
  // Loading the scene has already logged a.create and a.enable; dropping them leaves only what the
  // frame itself produces.
  log.clear();
  // Component updates have no hook phase of their own in the expected list: first and update fall
  // between UiEvents and Navigation, and after falls between Animation and UiLayout.
  world.Step(0.02);  // exactly one physics step
  // The component has not started yet, so the first physics step passes it by.
  EXPECT_THAT(log, ElementsAre("Input", "AppServices", "PhysicsStep", "PhysicsInterpolation", "UiEvents", "a.first",
                               "a.update", "Navigation", "Tweens", "Animation", "a.after", "UiLayout", "Draw",
                               "EndOfFrame"));
  log.clear();
  world.Step(0.02);
  // The component has started by now, so a.first is gone and a.physics appears. It comes ahead of
  // the PhysicsStep hook: components get their physics callback before the hooks of that phase
  // run.
  EXPECT_THAT(log, ElementsAre("Input", "AppServices", "a.physics", "PhysicsStep", "PhysicsInterpolation", "UiEvents",
                               "a.update", "Navigation", "Tweens", "Animation", "a.after", "UiLayout", "Draw",
                               "EndOfFrame"));
}

TEST(Lifecycle, SceneBuildRunsCreationInCreationOrderAfterTheWholeBuild) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  world.RegisterScene("s", [&](World& w) {
    auto* a = w.CreateObject("a");
    a->AddComponent<Recorder>(&log, "a");
    log.push_back("built a");
    auto* b = w.CreateObject("b");
    b->SetActive(false);
    b->AddComponent<Recorder>(&log, "b");
    // c hangs under the active a, so its creation runs with the scene, although b, made before it,
    // is passed over for being inactive.
    w.CreateObject("c", a)->AddComponent<Recorder>(&log, "c");
    log.push_back("built all");
  });
  world.LoadScene("s");
  EXPECT_THAT(log, ElementsAre("built a", "built all", "a.create", "a.enable", "c.create", "c.enable"));
  log.clear();
  world.Find("a");
  // c is a child of a, so the roots are a and b in that order. Find would not return b here, as it
  // sees only active objects.
  auto* b = world.Roots()[1];
  b->SetActive(true);  // first activated later: its creation runs now
  EXPECT_THAT(log, ElementsAre("b.create", "b.enable"));
  log.clear();
  // A second round of switching off and on gives disable and enable only; b.create does not come
  // again.
  b->SetActive(false);
  b->SetActive(true);
  EXPECT_THAT(log, ElementsAre("b.disable", "b.enable"));
}

TEST(Lifecycle, ComponentAddedAtRunTimeIsCreatedAtOnceAndStartsNextFrame) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* o = world.CreateObject("o");
  // Outside a scene build, create and enable run before AddComponent returns, while the
  // first-frame callback waits for the next step.
  o->AddComponent<Recorder>(&log, "r");
  EXPECT_THAT(log, ElementsAre("r.create", "r.enable"));
  world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("r.create", "r.enable", "r.first", "r.update", "r.after"));
}

TEST(Lifecycle, InactiveObjectGetsNoFrameCallbacks) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* parent = world.CreateObject("p");
  auto* child = world.CreateObject("c", parent);
  child->AddComponent<Recorder>(&log, "c");
  // This leaves the child's own flag set. Only the state combined with its parents turns false,
  // and that one decides whether it gets callbacks.
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // Drops the callbacks from adding and deactivating, so that an empty log speaks for the frame
  // alone.
  log.clear();
  world.Step(1.0 / 60);
  EXPECT_TRUE(log.empty());
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* o = world.CreateObject("o");
  o->AddComponent<Recorder>(&log, "o");
  // The handle follows the object's life: true while it exists, then false, with get() giving null
  // and member access throwing. The raw pointer o has no such check and must not be used after the
  // step.
  engine::Handle<engine::SceneObject> handle(o);
  // The object still lives through a whole frame, its first one included, and gets disable and
  // destroy only after its last update callbacks.
  world.Destroy(o);
  EXPECT_TRUE(handle);
  log.clear();
  world.Step(1.0 / 60);
  EXPECT_THAT(log, ElementsAre("o.first", "o.update", "o.after", "o.disable", "o.destroy"));
  EXPECT_FALSE(handle);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_THROW(handle->name(), engine::DeadHandleError);
  EXPECT_EQ(world.Find("o"), nullptr);
}

TEST(Lifecycle, DestroyImmediateDestroysChildrenAndTheirComponentsNow) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  auto* parent = world.CreateObject("p");
  auto* child = world.CreateObject("c", parent);
  auto* rec = child->AddComponent<Recorder>(&log, "c");
  engine::Handle<Recorder> compHandle(rec);
  // The whole subtree is gone when this returns, so the handle to the child's component is dead
  // without any step, and the raw pointers to parent, child and rec dangle.
  world.DestroyImmediate(parent);
  EXPECT_FALSE(compHandle);
  EXPECT_THAT(log, testing::Contains("c.destroy"));
  world.Step(1.0 / 60);  // nothing left to run
}

namespace {
// Throws whenever it is updated, to show what an exception in one callback does to the rest of the
// frame.
struct Thrower : engine::Component {
  ENGINE_COMPONENT(Thrower)
 public:
  void OnUpdate() override { throw std::runtime_error("shelf exploded"); }
};
}  // namespace

TEST(Lifecycle, AnErrorInOneCallbackIsLoggedAndTheNextComponentStillRuns) {
  engine::LogCapture capture;
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  // t is made before r, so its update runs first. If the exception ended the walk, r.update would
  // be missing from the log.
  world.CreateObject("t")->AddComponent<Thrower>();
  world.CreateObject("r")->AddComponent<Recorder>(&log, "r");
  world.Step(1.0 / 60);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "shelf exploded"));
  EXPECT_THAT(log, testing::Contains("r.update"));
}

TEST(Lifecycle, ReloadDestroysTheSceneAndBuildsItAgainAtTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the world, whose teardown still logs
  World world;
  int builds = 0;
  world.RegisterScene("s", [&](World& w) {
    ++builds;
    w.CreateObject("a")->AddComponent<Recorder>(&log, "a");
  });
  world.LoadScene("s");
  auto* survivor = world.CreateObject("keep");
  // keep is made outside the scene's builder and marked, so the reload must leave it alive while a
  // is destroyed.
  world.MarkSurvivesLoad(survivor);
  engine::Handle<engine::SceneObject> oldA(world.Find("a"));
  engine::Handle<engine::SceneObject> keep(survivor);
  bool aliveAfterRequest = false;
  world.AddHook(engine::FramePhase::UiEvents, [&] {
    // The first load has set builds to 1 and the rebuild makes it 2, so a later frame would not
    // ask for another reload.
    if (builds != 1) return;
    world.ReloadScene();
    // Sampled here because the old object is gone once Step returns and could no longer tell.
    aliveAfterRequest = static_cast<bool>(oldA);
  });
  world.Step(1.0 / 60);
  EXPECT_TRUE(aliveAfterRequest);  // the reload waits for the end of the frame
  EXPECT_FALSE(oldA);
  EXPECT_TRUE(keep);
  EXPECT_EQ(builds, 2);
  // A new a is found although oldA is dead: the handle does not pass over to the object of the
  // same name built in its place.
  ASSERT_NE(world.Find("a"), nullptr);
  EXPECT_THAT(log, testing::Contains("a.destroy"));
}

namespace {
// Reports its own end by pushing its name from the destructor. The list is used there without a
// null check, so order must be set before the world ends.
struct OrderedService {
  OrderedService(World&) {}
  ~OrderedService() { order->push_back(name); }
  std::vector<std::string>* order = nullptr;
  std::string name;
};
// This and SecondService differ only in type, which is what Service is given to tell them apart.
struct FirstService : OrderedService {
  using OrderedService::OrderedService;
};
struct SecondService : OrderedService {
  using OrderedService::OrderedService;
};
}  // namespace

TEST(Lifecycle, ServicesEndNewestFirst) {
  std::vector<std::string> order;
  {
    // The inner block ends the world, and with it the services, before the list is checked.
    World world;
    // The first request for a type makes the service, so these calls fix the creation order that
    // teardown then reverses.
    auto& first = world.Service<FirstService>();
    first.order = &order;
    first.name = "first";
    auto& second = world.Service<SecondService>();
    second.order = &order;
    second.name = "second";
  }
  EXPECT_THAT(order, ElementsAre("second", "first"));
}
