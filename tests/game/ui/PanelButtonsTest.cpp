/*
 * Destroys a panel's component while its button stays in the scene, then clicks that button and
 * checks that the game does not react. Each case supplies functions that pick the component and
 * the button. Panels on show, game state, countdown, object activity and clock speed are compared
 * across the click.
 */
#include <gmock/gmock.h>

#include <functional>

#include "GameSceneFixture.h"

using Velmora::Orvel::Scripts::Panel;

namespace {

struct OrphanCase {
  const char* name;
  bool startFirst;  // the game runs, so that the playing panel has set up its button
  // Functions rather than pointers, because the panels they read from are filled in only once the
  // test has started the scene.
  std::function<engine::Component*(GamePanels&)> component;
  std::function<engine::Button*(GamePanels&)> button;
};
void PrintTo(const OrphanCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

// A button keeps its listeners after the component that registered them is destroyed on
// its own; a click then must reach nothing.
class OrphanButtons : public GameSceneFixture, public testing::WithParamInterface<OrphanCase> {};

TEST_P(OrphanButtons, ClickAfterItsComponentIsDestroyedChangesNothing) {
  const OrphanCase& c = GetParam();
  Start();
  Step(3);
  if (c.startFirst) {
    Tap(StartButton());
    ASSERT_EQ(main->GameState, Game::GamePlaying);
  }
  engine::Button* button = c.button(panels);
  ASSERT_NE(button, nullptr);
  // Without a registered listener the click would trivially do nothing and the test would prove
  // nothing.
  ASSERT_GT(button->listenerCount(), 0u);
  // Fetched before the component goes; the object itself stays, so the reference can still be used
  // after the click.
  engine::SceneObject& panelObject = c.component(panels)->sceneObject();
  world.DestroyImmediate(c.component(panels));

  // The snapshot follows the destruction, so changes caused by destroying the component are not
  // blamed on the click.
  const auto shown = ShownPanels();
  const auto state = main->GameState;
  const auto countdown = main->countDownRoutine();
  const bool objectActive = panelObject.activeSelf();
  button->Click();
  Step();
  EXPECT_EQ(ShownPanels(), shown);
  EXPECT_EQ(main->GameState, state);
  EXPECT_EQ(main->countDownRoutine(), countdown);
  EXPECT_EQ(panelObject.activeSelf(), objectActive);
  EXPECT_FLOAT_EQ(world.clock().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, OrphanButtons,
    testing::Values(OrphanCase{"StartButton", false, [](GamePanels& p) { return p.start; },
                               [](GamePanels& p) { return p.start->ButtonStart.get(); }},
                    OrphanCase{"AgeNoticeClose", false, [](GamePanels& p) { return p.age; },
                               [](GamePanels& p) { return p.age->closeButton.get(); }},
                    OrphanCase{"PauseButton", true, [](GamePanels& p) { return p.playing; },
                               [](GamePanels& p) { return p.playing->btn_pause.get(); }}),
    [](const testing::TestParamInfo<OrphanCase>& info) { return std::string(info.param.name); });
