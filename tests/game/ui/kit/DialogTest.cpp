/*
 * Drives the shared dialog the way a player would and checks that one dialog at a time is open,
 * with the latest title and callbacks. A test asks DialogManager for a dialog, runs a frame, then
 * presses a button through scripted input and looks at what is left under the shared canvas. The
 * callbacks write to a common list, which shows which of them ran. The last test reaches the same
 * dialog through the kit's login item.
 */
#include "game/ui/kit/DialogManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/SDKDistribute.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitSharedCanvas.h"
#include "game/ui/kit/LocalKit.h"
#include "support/Gestures.h"

namespace {

// The dialog in a world with input and UI; presses go through the scripted input.
class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    world.Service<engine::Input>();
    world.Service<engine::UiSystem>();
  }
  // The installed kit is shared by the whole process, so it is dropped here lest it reach the next
  // test.
  void TearDown() override { kit::Kit::Reset(); }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
  // A tap takes two frames, one for the press and one for the lift, so a dialog closed by it is
  // gone on return. A null button ends only this helper, not the calling test.
  void Press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    test_support::Gestures(world.Service<engine::Input>().scripted(), [this](int n) {
      for (int i = 0; i < n; ++i) Frame();
    }).Tap(button->sceneObject());
  }
  // Dialog objects under the shared canvas.
  std::vector<engine::SceneObject*> Dialogs() {
    // Looks at direct children only, and counts objects instead of trusting current(), so a
    // leftover dialog would show up.
    std::vector<engine::SceneObject*> out;
    for (auto* child : kit::KitSharedCanvas::Get(world)->children())
      if (child->GetComponent<Dialog>()) out.push_back(child);
    return out;
  }

  engine::World world;
  // Names of the callbacks that ran, in order.
  std::vector<std::string> calls;
};

TEST_F(DialogTest, ShowingTwiceBeforeAPressKeepsOneDialogWithTheSecondTitleAndCallbacks) {
  auto* dialogs = DialogManager::instance();
  ASSERT_NE(dialogs, nullptr);
  dialogs->ShowDialog("first", [this] { calls.push_back("ok1"); }, [this] { calls.push_back("cancel1"); });
  Frame();
  dialogs->ShowDialog("second", [this] { calls.push_back("ok2"); }, [this] { calls.push_back("cancel2"); });
  Frame();
  ASSERT_EQ(Dialogs().size(), 1u);
  Dialog* dialog = dialogs->current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Title->text, "second");

  Press(dialog->OKButton.get());
  // Comparing the whole list proves that "ok2" ran once and that neither the first pair nor the
  // second cancel ran.
  EXPECT_EQ(calls, std::vector<std::string>{"ok2"});
  EXPECT_TRUE(Dialogs().empty()) << "a press closes the dialog";
  EXPECT_EQ(dialogs->current(), nullptr);
}

TEST_F(DialogTest, CancelWithoutCallbacksClosesAndTheNextShowMakesANewDialog) {
  auto* dialogs = DialogManager::instance();
  dialogs->ShowDialog("empty", nullptr, nullptr);
  Frame();
  // Both callbacks are null, so this press must close the dialog without calling anything.
  Press(dialogs->current()->CanelButton.get());
  EXPECT_TRUE(Dialogs().empty());

  dialogs->ShowDialog("again", [this] { calls.push_back("ok"); }, nullptr);
  Frame();
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(dialogs->current()->Title->text, "again");
}

// The pressed dialog lingers until the end of its frame; a dialog asked for meanwhile
// must not be that one, or it would vanish with it.
TEST_F(DialogTest, ADialogAskedForByACallbackIsANewOneThatStays) {
  auto* dialogs = DialogManager::instance();
  // The lambda copies the manager's pointer, and it runs while "step 1" is still being pressed.
  dialogs->ShowDialog("step 1", [dialogs] { dialogs->ShowDialog("step 2", nullptr, nullptr); }, nullptr);
  Frame();
  Press(dialogs->current()->OKButton.get());
  // By now "step 1" has been removed, so the one dialog counted is "step 2".
  ASSERT_EQ(Dialogs().size(), 1u);
  ASSERT_NE(dialogs->current(), nullptr);
  EXPECT_EQ(dialogs->current()->Title->text, "step 2");
}

TEST_F(DialogTest, TheKitsLoginGroupAsksInTheDialog) {
  // The test keeps its own pointer to the kit to read the login state, toast and log afterwards.
  auto local = std::make_shared<kit::LocalKit>();
  kit::Kit::Install(local);
  SDKDistribute::HandleItemClick("login_function", kit::items::kLogin);
  Frame();
  auto* dialog = DialogManager::instance()->current();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Title->text, kit::LocalKit::kLoginQuestion);
  // Asking alone must not sign the player in; only the OK press below does.
  EXPECT_FALSE(local->loggedIn());

  Press(dialog->OKButton.get());
  EXPECT_TRUE(local->loggedIn());
  EXPECT_EQ(local->lastToast(), "登录成功");
  EXPECT_TRUE(local->debugLog().Contains("login: signed in with the local account"));
}

}  // namespace
