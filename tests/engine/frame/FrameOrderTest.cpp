// Every engine module runs in its own declared phase, whichever of them was made first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Display.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

using engine::FramePhase;
using engine::World;

namespace {

using Maker = std::function<void(World&)>;

// Asking for the service is enough to make the module and register its hooks; the makers do
// nothing more with it.
const Maker kInput = [](World& w) { w.Service<engine::Input>(); };
const Maker kPhysics = [](World& w) { w.Service<engine::PhysicsWorld>(); };
const Maker kNavigation = [](World& w) { w.Service<engine::NavMesh>(); };
const Maker kUi = [](World& w) { w.Service<engine::UiSystem>(); };
const Maker kTweens = [](World& w) { w.Service<engine::TweenSystem>(); };
const Maker kAnimation = [](World& w) { w.Service<engine::AnimationSystem>(); };
// Stands in for the game's services (the kit) in their phase.
const Maker kAppService = [](World& w) { w.AddHook(FramePhase::AppServices, "app", [] {}); };

// One test case: the makers run in list order, and displayFirst says whether the display is opened
// before or after them.
struct CreationOrder {
  const char* name;
  std::vector<Maker> makers;
  bool displayFirst;
  // googletest finds this by argument-dependent lookup and prints the name for a failing case
  // instead of the raw bytes.
  friend void PrintTo(const CreationOrder& order, std::ostream* os) { *os << order.name; }
};

class FrameOrder : public testing::TestWithParam<CreationOrder> {};

TEST_P(FrameOrder, ModulesRunInTheirDeclaredPhasesWhateverTheOrderTheyWereMadeIn) {
  World world;
  // Declared after the world, so that it would also be destroyed first if the test were left
  // early.
  std::unique_ptr<engine::Display> display;
  auto openDisplay = [&] { display = engine::Display::Open(world, engine::DisplayOptions{.offscreen = true}); };
  if (GetParam().displayFirst) openDisplay();
  for (const auto& make : GetParam().makers) make(world);
  if (!GetParam().displayFirst) openDisplay();

  std::vector<std::string> trace;
  // Notes every traced hook as phase and name, such as Input:input. It is set after all modules
  // are made, so the trace holds the coming step.
  world.SetHookTracer([&](FramePhase phase, const std::string& name) {
    trace.push_back(std::string(engine::ToString(phase)) + ":" + name);
  });
  world.Step(world.clock().fixedDeltaTime());  // exactly one fixed step

  // One list serves all creation orders. Physics and ui appear twice because each hooks two
  // phases: PhysicsStep and PhysicsInterpolation, UiEvents and UiLayout.
  std::vector<std::string> expected{"Input:input",       "AppServices:app",      "PhysicsStep:physics",
                                    "PhysicsInterpolation:physics", "UiEvents:ui", "Navigation:navigation",
                                    "Tweens:tweens",     "Animation:animation",  "UiLayout:ui"};
  // The render hook comes with the display, so it is expected only if one was opened.
  if (display) expected.push_back("Draw:render");
  EXPECT_THAT(trace, testing::ElementsAreArray(expected));
  display.reset();  // before its world
}

// The empty first argument leaves out the name prefix. The third order has no kInput, yet
// Input:input is still expected, so Input has to come into being through one of the other modules.
// The closing lambda uses the case name as the test name, which is why it may hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    , FrameOrder,
    testing::Values(CreationOrder{"AsTheAppMakesThem", {kInput, kUi, kTweens, kAppService, kPhysics, kAnimation, kNavigation},
                                  false},
                    CreationOrder{"Reversed", {kNavigation, kAnimation, kPhysics, kAppService, kTweens, kUi, kInput}, true},
                    CreationOrder{"LazyAsComponentsMeetThem",
                                  {kAppService, kTweens, kPhysics, kNavigation, kUi, kAnimation}, true}),
    [](const testing::TestParamInfo<CreationOrder>& info) { return std::string(info.param.name); });

}  // namespace
