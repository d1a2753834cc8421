/*
 * Checks destruction at awkward moments: from inside OnDestroy, OnEnable and OnDisable, and across
 * a scene load. Destroy only marks its target, which goes during the next World::Step, while
 * DestroyImmediate acts at once. Small components trigger the calls, a recorder logs the callbacks
 * that ran, and handles show whether an object still lives.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/platform/Log.h"

using engine::Handle;
using engine::SceneObject;
using engine::World;

namespace {
// Reacts to its own destruction by building under the dying object.
struct LeavesSomethingBehind : engine::Component {
  ENGINE_COMPONENT(LeavesSomethingBehind)
 public:
  // Each test case sets one of these three, which picks the way OnDestroy builds on the dying
  // object.
  bool addChild = false;
  bool addComponent = false;
  bool adoptChild = false;
  std::vector<std::string>* log = nullptr;
  void OnDestroy() override {
    if (addChild) world().CreateObject("debris", &sceneObject())->AddComponent<Recorder>(log, "debris");
    if (addComponent) sceneObject().AddComponent<Recorder>(log, "late");
    if (adoptChild) world().Find("debris")->SetParent(&sceneObject());
  }
};
}  // namespace

TEST(Destruction, BuildingOnADyingObjectIsAnErrorAndLeavesNothingBehind) {
  enum Case { kChild, kComponent, kAdoption };
  for (const Case what : {kChild, kComponent, kAdoption}) {
    SCOPED_TRACE(what);
    engine::LogCapture capture;
    // Declared before the world so that it outlives it: the recorders may still log while the
    // world is torn down.
    std::vector<std::string> log;
    World world;
    auto* o = world.CreateObject("o");
    auto* c = o->AddComponent<LeavesSomethingBehind>();
    c->log = &log;
    // In this case the object to adopt has to exist beforehand, outside the dying one.
    if (what == kAdoption) world.CreateObject("debris")->AddComponent<Recorder>(&log, "debris");
    (what == kChild ? c->addChild : what == kComponent ? c->addComponent : c->adoptChild) = true;
    world.Destroy(o);
    world.Step(1.0 / 60);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "OnDestroy"));
    // Recorders log their creation too, so only what runs in the following frame is judged.
    log.clear();
    world.Step(1.0 / 60);  // nothing of the dead object may run
    if (what == kAdoption) {
      EXPECT_THAT(log, testing::Contains("debris.update"));  // it stays where it was
    } else {
      EXPECT_TRUE(log.empty());
      EXPECT_EQ(world.Find("debris"), nullptr);
    }
  }
}

// The request is made first and the scene loaded before any frame could carry it out. The survivor
// comes through the load, but the pending request must come through with it.
TEST(Destruction, DestroyOfASurvivorAskedBeforeASceneLoadStillHappens) {
  World world;
  auto* keep = world.CreateObject("keep");
  world.MarkSurvivesLoad(keep);
  Handle<SceneObject> keepHandle(keep);
  world.RegisterScene("s", [](World& w) { w.CreateObject("a"); });
  world.Destroy(keep);
  world.LoadScene("s");  // outside a frame: at once
  EXPECT_TRUE(keepHandle);
  // The first frame after the load carries out the request made before it.
  world.Step(1.0 / 60);
  EXPECT_FALSE(keepHandle);
}

TEST(Destruction, UsingADeadHandleIsAnErrorThatNamesTheType) {
  World world;
  auto* o = world.CreateObject("o");
  Handle<SceneObject> handle(o);
  world.DestroyImmediate(o);
  // A dead handle throws when it is used, whereas testing it as a bool, as the other tests do,
  // merely gives false.
  try {
    (void)handle->name();
    FAIL() << "no error";
  } catch (const engine::DeadHandleError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("engine::SceneObject"));
  }
}

namespace {
struct DestroysItsObject : engine::Component {
  ENGINE_COMPONENT(DestroysItsObject)
 public:
  // Picks the callback that destroys the object: OnEnable if true, OnDisable if false.
  bool onEnable = false;
  void OnEnable() override {
    if (onEnable) world().DestroyImmediate(&sceneObject());
  }
  void OnDisable() override {
    if (!onEnable) world().DestroyImmediate(&sceneObject());
  }
};
}  // namespace

TEST(Destruction, AnObjectMayDestroyItselfAtOnceWhileItIsSwitchedOnOrOff) {
  enum Case { kActivated, kCopied, kDeactivated };
  for (const Case what : {kActivated, kCopied, kDeactivated}) {
    SCOPED_TRACE(what);
    std::vector<std::string> log;
    World world;
    // A template is dormant, so the destroying component is first switched on in the copy.
    auto* o = what == kCopied ? world.CreateTemplate("o") : world.CreateObject("o");
    // Has to come before the component is added, so that its OnEnable waits for SetActive(true)
    // below.
    if (what == kActivated) o->SetActive(false);
    o->AddComponent<DestroysItsObject>()->onEnable = what != kDeactivated;
    // Added after the destroying component, so that one is switched on first and the recorder
    // never gets to log.
    o->AddComponent<Recorder>(&log, "o");
    world.CreateObject("c", o)->AddComponent<Recorder>(&log, "c");
    log.clear();
    Handle<SceneObject> handle;
    switch (what) {
      case kActivated: handle = o; o->SetActive(true); break;
      // OnEnable runs within Instantiate, so the copy is already gone when the call returns.
      case kCopied: handle = world.Instantiate(*o); break;
      case kDeactivated: handle = o; o->SetActive(false); break;
    }
    EXPECT_FALSE(handle);
    if (what == kDeactivated) {
      // Every enabled component is disabled before it is destroyed.
      EXPECT_THAT(log, testing::ElementsAre("c.disable", "c.destroy", "o.disable", "o.destroy"));
    } else {
      EXPECT_TRUE(log.empty());  // destroyed before the rest of it was switched on
    }
    // One more frame shows that the world still runs after the object vanished in the middle of a
    // switch.
    world.Step(1.0 / 60);
  }
}

namespace {
// Takes its object with it, or is taken along by its object and destroys itself again.
struct DestroysAgain : engine::Component {
  ENGINE_COMPONENT(DestroysAgain)
 public:
  // Counts into the test's own variable, since the component is gone by the time it is checked.
  int* destroyed = nullptr;
  bool takesObject = false;
  void OnDestroy() override {
    ++*destroyed;
    if (takesObject)
      world().DestroyImmediate(&sceneObject());
    else
      world().DestroyImmediate(this);
  }
};
}  // namespace

// Destruction comes back to its start in both directions: the component destroys the object that
// owns it, or the object's destruction reaches a component that destroys itself again. OnDestroy
// must run once either way.
TEST(Destruction, DestroyingAgainFromOnDestroyRunsItOnce) {
  for (const bool takesObject : {true, false}) {
    SCOPED_TRACE(takesObject ? "component takes its object" : "object takes the component");
    int destroyed = 0;
    World world;
    auto* o = world.CreateObject("o");
    auto* c = o->AddComponent<DestroysAgain>();
    c->destroyed = &destroyed;
    c->takesObject = takesObject;
    Handle<SceneObject> object(o);
    if (takesObject)
      world.Destroy(c);
    else
      world.Destroy(o);
    // Both requests were deferred, so OnDestroy runs in this step.
    world.Step(1.0 / 60);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(object);
    // A second frame shows that nothing is left over to be destroyed again.
    world.Step(1.0 / 60);
  }
}
