/*
 * Pins down the order in which the panel controller shows and hides panels and calls their hooks.
 * A test scene holds one logging panel per id plus a second one claiming Pause, and the controller
 * receives them as a list. Tests step the world once to get the start screen, clear the shared
 * log, call Show or Hide, and compare the log line by line. A separate controller with a plain
 * panel shows that the same calls work for panels that are not components.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/World.h"
#include "game/ui/BaseUiPanel.h"
#include "game/ui/PanelController.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Velmora::Orvel::Scripts::BaseUiPanel;
using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::PanelController;

namespace spine_test {

// A panel that logs "<id>.<hook>" and can run extra code in a hook.
class HookPanel : public BaseUiPanel<Panel> {
  ENGINE_COMPONENT(HookPanel)
 public:
  // The log is borrowed, not owned, and must outlive the panel.
  HookPanel(Panel id, std::vector<std::string>* log) : id_(id), log_(log) {}
  Panel type() const override { return id_; }
  void BeforeShow() override { Note("beforeShow"); }
  void AfterShow() override { Note("afterShow"); }
  void BeforeHide() override { Note("beforeHide"); }
  // Writes its own line before running the extra code, so lines from nested calls always come
  // after it.
  void AfterHide() override {
    Note("afterHide");
    if (onAfterHide) onAfterHide();
  }
  // Marks the moment the object is really switched off, which lets the tests see that this falls
  // between beforeHide and afterHide.
  void OnDisable() override { Note("disabled"); }
  std::function<void()> onAfterHide;

 private:
  void Note(const char* hook) { log_->push_back(std::string(ToString(id_)) + "." + hook); }
  Panel id_;
  std::vector<std::string>* log_;
};

}  // namespace spine_test

namespace {

using spine_test::HookPanel;

class PanelControllerFixture : public testing::Test {
 protected:
  void SetUp() override {
    // The scene is registered as a builder so that a reload can run it again. Each run overwrites
    // the panel pointers and the duplicate, but not the controller pointer, which after a reload
    // still holds the old address.
    world.RegisterScene("ui", [this](engine::World& w) {
      auto* canvas = w.CreateObject("Canvas");
      std::vector<engine::Handle<BaseUiPanel<Panel>>> list;
      // This is the registration order that the hide walk follows: Playing comes before Joy.
      for (Panel id : {Panel::Main, Panel::End, Panel::Pause, Panel::Playing, Panel::Transport, Panel::Joy,
                       Panel::Setting}) {
        auto* p = w.CreateObject(ToString(id), canvas)->AddComponent<HookPanel>(id, &log);
        panels[id] = p;
        list.emplace_back(p);
      }
      // a second panel claiming Pause; starts active in the scene
      duplicate = w.CreateObject("PauseAgain", canvas)->AddComponent<HookPanel>(Panel::Pause, &log);
      // Listed last, so the proper Pause panel is registered first and keeps the id.
      list.emplace_back(duplicate);
      canvas->AddComponent<PanelController>()->uiScripts = list;  // after the panels: they are created first
    });
    world.LoadScene("ui");
    controller = PanelController::instance();
  }
  // Walks a map keyed by id, so names come out in id order and not in the order of showing. The
  // duplicate is not in the map and has to be checked separately.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (auto& [id, p] : panels)
      if (p->IsShow()) out.push_back(ToString(id));
    return out;
  }

  // Must stay above the world: members are destroyed in reverse order, and panels that are
  // disabled during teardown still write to it.
  std::vector<std::string> log;
  engine::World world;
  std::map<Panel, HookPanel*> panels;
  HookPanel* duplicate = nullptr;
  PanelController* controller = nullptr;
};

TEST_F(PanelControllerFixture, SetUpHidesEveryListedPanelWithoutHooksAndKeepsTheFirstOfAnId) {
  ASSERT_NE(controller, nullptr);
  EXPECT_THAT(Shown(), IsEmpty());
  // Losing its id does not exempt the duplicate from being hidden. Otherwise it would stay on
  // screen with no id through which to hide it.
  EXPECT_FALSE(duplicate->IsShow());
  for (const auto& line : log) EXPECT_THAT(line, testing::EndsWith(".disabled"));  // no hook ran
  EXPECT_EQ(controller->GetPanel(Panel::Pause), panels[Panel::Pause]);
}

TEST_F(PanelControllerFixture, FirstFrameShowsTheStartScreenThenTheJoystickArea) {
  log.clear();
  world.Step(1.0 / 60);
  EXPECT_THAT(Shown(), ElementsAre("Main", "Joy"));
  EXPECT_THAT(log, ElementsAre("Main.beforeShow", "Main.afterShow", "Joy.beforeShow", "Joy.afterShow"));
}

TEST_F(PanelControllerFixture, ShowWithHideOtherShowsFirstAndSkipsPanelsANestedHookHid) {
  world.Step(1.0 / 60);
  controller->Show(Panel::Playing, false);
  controller->Hide(Panel::Main);
  // Makes hiding Playing also hide Joy, so the controller's walk reaches Joy when it is already
  // hidden.
  panels[Panel::Playing]->onAfterHide = [this] { controller->Hide(Panel::Joy); };
  ASSERT_THAT(Shown(), ElementsAre("Playing", "Joy"));
  log.clear();
  controller->Show(Panel::Pause, true);
  EXPECT_THAT(Shown(), ElementsAre("Pause"));
  // the hide walk visits Playing before Joy (registration order); Joy was hidden inside
  // Playing's after-hide and is not hidden a second time
  EXPECT_THAT(log, ElementsAre("Pause.beforeShow", "Pause.afterShow", "Playing.beforeHide", "Playing.disabled",
                               "Playing.afterHide", "Joy.beforeHide", "Joy.disabled", "Joy.afterHide"));
}

TEST_F(PanelControllerFixture, ShownShowsHiddenHidesAndUnknownIdsCallNoHook) {
  world.Step(1.0 / 60);
  controller->Hide(Panel::Main);
  log.clear();
  controller->Show(Panel::Joy, false);                       // already shown
  controller->Hide(Panel::Main);                             // already hidden
  controller->Hide(static_cast<Panel>(42));                  // never registered
  // An id without a panel still triggers the hiding of the others: Joy, the last one showing,
  // goes, and nothing takes its place.
  controller->Show(static_cast<Panel>(42), true);            // unknown id, but the others are hidden
  EXPECT_THAT(log, ElementsAre("Joy.beforeHide", "Joy.disabled", "Joy.afterHide"));
  EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(PanelControllerFixture, ShowingAGroupHidesNothingAndNamesEachPanelOnce) {
  world.Step(1.0 / 60);
  log.clear();
  // Setting appears as the main id and twice in the list, yet its hooks run once. Main and Joy
  // stay up, since the group form hides nothing.
  controller->Show(Panel::Setting, std::vector<Panel>{Panel::Setting, Panel::End, Panel::Setting});
  EXPECT_THAT(log, ElementsAre("Setting.beforeShow", "Setting.afterShow", "End.beforeShow", "End.afterShow"));
  EXPECT_THAT(Shown(), ElementsAre("Main", "End", "Joy", "Setting"));  // listed by id
  log.clear();
  // The group form of Hide works in the order given: End completes all its hooks before Main
  // begins.
  controller->Hide(Panel::End, {Panel::Main});
  EXPECT_THAT(log, ElementsAre("End.beforeHide", "End.disabled", "End.afterHide", "Main.beforeHide", "Main.disabled",
                               "Main.afterHide"));
}

// Panels need not be components: a controller may register plain ones it owns.
class PlainPanelStub : public Velmora::Orvel::Scripts::IUiPanel<Panel> {
 public:
  bool IsShow() const override { return shown; }
  Panel type() const override { return Panel::Setting; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  void BeforeShow() override { ++hooks; }
  void AfterShow() override { ++hooks; }
  void BeforeHide() override { ++hooks; }
  void AfterHide() override { ++hooks; }
  bool shown = false;
  // One counter for all four hooks, so a full show and hide brings it to 4.
  int hooks = 0;
};

class PlainController : public Velmora::Orvel::Scripts::UiControllerProxy<PlainController, Panel> {
  ENGINE_COMPONENT(PlainController)
 public:
  PlainPanelStub panel;

 protected:
  // Registers the address of a member, so the panel lives exactly as long as the controller that
  // points to it.
  void Init() override { RegisterPanel(Panel::Setting, &panel); }
};

TEST(UiControllerProxy, APanelThatIsNoComponentIsShownAndHiddenLikeAnyOther) {
  engine::World world;
  auto* controller = world.CreateObject("Canvas")->AddComponent<PlainController>();
  ASSERT_EQ(controller->GetPanel(Panel::Setting), &controller->panel);
  // Hiding the others must leave out the panel just shown, so it has to be visible afterwards.
  controller->Show(Panel::Setting, true);
  EXPECT_TRUE(controller->panel.shown);
  controller->Hide(Panel::Setting);
  EXPECT_FALSE(controller->panel.shown);
  EXPECT_EQ(controller->panel.hooks, 4);
}

TEST_F(PanelControllerFixture, ReloadedSceneReplacesTheControllerSingleton) {
  // Kept only to compare addresses. The reload replaces the scene's objects, so it must not be
  // dereferenced afterwards.
  PanelController* before = controller;
  world.ReloadScene();
  EXPECT_NE(PanelController::instance(), nullptr);
  EXPECT_NE(PanelController::instance(), before);
}

}  // namespace
