/*
 * Runs the full game scene against a local kit and checks what the kit's answers do to the
 * personal information page, the toasts and the logs. A test starts the scene with a real-name
 * mode and an answer delay, steps frames so that questions go out and answers fall due, then reads
 * the page, the recording view and the kit's counters. The frame counts are part of each test: a
 * step too few and the answer is still pending. The mode can be switched in mid-run, because the
 * kit looks at it when it answers and not when it is asked.
 */
#include <gmock/gmock.h>

#include "GameSceneFixture.h"
#include "game/ui/SDKDistribute.h"

using kit::RealNameMode;

class RealNameBridge : public GameSceneFixture {
 protected:
  // Looked up afresh on each call, because reloading the scene replaces the instance and a pointer
  // kept from before no longer names the current page.
  PersonalInformationQuery* page() { return PersonalInformationQuery::ins.get(); }
  // How many queries the page asks over these frames.
  int QueriesOver(int frames) {
    // The kit keeps a running total, so the difference leaves out whatever was asked before these
    // frames.
    const int before = localKit->realNameQueries();
    Step(frames);
    return localKit->realNameQueries() - before;
  }
};

TEST_F(RealNameBridge, AskingStopsOnceVerifiedAndResumesAfterAFalseAnswer) {
  Start(RealNameMode::Verified, 3);
  Step(2);  // the page is set up with the start screen and asks from the next frame
  ASSERT_NE(page(), nullptr);
  // Until the kit answers: not verified, and a question every frame.
  EXPECT_EQ(page()->RealNameState->text, "未实名");
  EXPECT_FALSE(page()->ISRealName);
  EXPECT_EQ(QueriesOver(2), 2);

  // With a delay of 3 frames the first answer falls due in here; until it came the page had no
  // reason to stop asking.
  Step(2);
  EXPECT_TRUE(page()->ISRealName);
  EXPECT_EQ(page()->RealNameState->text, "已经实名");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "get device Verified onSuc isRealNameVerified:True---isAdult:True"));
  EXPECT_EQ(view.toasts.back(), "get device Verified onSuc isRealNameVerified:True---isAdult:True");
  Step(3);  // answers still outstanding arrive, all true
  EXPECT_EQ(QueriesOver(10), 0);
  // With nothing asked and nothing pending, the next answer can only belong to the question put by
  // hand below.
  EXPECT_EQ(localKit->pendingAnswers(), 0u);

  // The service changes its mind: one outstanding question answered false.
  localKit->SetRealNameMode(RealNameMode::Unverified);
  // Asked by hand because a verified page no longer asks by itself.
  page()->GetPersonalInformationQuery();
  Step(3);
  EXPECT_FALSE(page()->ISRealName);
  EXPECT_EQ(page()->RealNameState->text, "未实名");
  // The false answer sets the page asking again at one question a frame, so 5 frames give 5.
  EXPECT_EQ(QueriesOver(5), 5);
}

TEST_F(RealNameBridge, OneToastPerAnswer) {
  Start(RealNameMode::Unverified, 2);
  Step(12);
  // A question still waiting has been counted as asked but has shown nothing yet, hence the
  // subtraction. The equality also breaks if anything other than an answer raises a toast.
  EXPECT_EQ(static_cast<int>(view.toasts.size()), localKit->realNameQueries() - static_cast<int>(localKit->pendingAnswers()));
  EXPECT_EQ(view.toasts.back(), "get device Verified onSuc isRealNameVerified:False---isAdult:False");
}

TEST_F(RealNameBridge, AFailedQueryIsLoggedAndToastedAndLeavesTheFlag) {
  Start(RealNameMode::Verified, 1);
  Step(3);
  ASSERT_TRUE(page()->ISRealName);
  localKit->SetRealNameMode(RealNameMode::Fail);
  // The page is verified and silent by now, so the failure can only come from this question, and
  // its toast is the last one.
  page()->GetPersonalInformationQuery();
  Step(2);
  const std::string text =
      "get device Verified info OnFail:2001,errMsg:" + std::string(kit::LocalKit::kRealNameFailMessage);
  EXPECT_TRUE(log.Contains(text));
  EXPECT_EQ(view.toasts.back(), text);
  // A failure is not a "false" answer: the flag keeps the value of the last answer that succeeded.
  EXPECT_TRUE(page()->ISRealName);
}

TEST_F(RealNameBridge, AnAnswerOutstandingAcrossARestartReachesTheNewPage) {
  // The delay of 4 frames outlasts the 2 steps below, so the old page's questions are still open
  // when the scene is reloaded.
  Start(RealNameMode::Unverified, 4);
  Step(2);
  // Kept only to compare addresses; it must not be dereferenced after the reload.
  auto* old = page();
  // Switched before the open questions fall due, so they come back verified although they were
  // asked in unverified mode.
  localKit->SetRealNameMode(RealNameMode::Verified);
  world.ReloadScene();
  ASSERT_NE(page(), old);
  ASSERT_FALSE(page()->ISRealName) << "a new scene starts unverified";
  Step(4);  // answers to the old page's questions, before the new page's own
  EXPECT_TRUE(page()->ISRealName);
}

TEST_F(RealNameBridge, KitInitPublishesTheDeviceIdentifier) {
  Start(RealNameMode::Unverified, 2);
  Step(3);
  ASSERT_FALSE(MainCanvas::DID.empty());
  const auto lines = localKit->debugLog().Lines();
  ASSERT_FALSE(lines.empty());
  // The first line is expected, so nothing may be written to the kit's log ahead of the
  // identifiers.
  EXPECT_THAT(lines[0], testing::StartsWith("deviceID = " + MainCanvas::DID + "--installID = "));
  EXPECT_THAT(lines[0], testing::HasSubstr("--ssID = "));
  EXPECT_THAT(lines[0], testing::HasSubstr("--userUniqueID="));
  EXPECT_EQ(panels.sdk->DID->text, MainCanvas::DID);
  EXPECT_EQ(page()->UserDID->text, MainCanvas::DID);
  EXPECT_FALSE(log.Contains("deviceID = ")) << "the kit's log is its own";
}

TEST_F(RealNameBridge, FailedKitInitLeavesTheIdentifierEmpty) {
  Start(RealNameMode::Unverified, 2, /*initOk=*/false);
  // Well past the 2-frame delay, so an empty identifier below means a failed start and not a
  // pending one.
  Step(5);
  EXPECT_TRUE(localKit->debugLog().Contains("Init Fail errCode = 1001, errMessage = " +
                                            std::string(kit::LocalKit::kInitFailMessage)));
  // The identifier belongs to the class and not to a canvas, so this also needs no value to
  // survive from a test that ran earlier.
  EXPECT_EQ(MainCanvas::DID, "");
  EXPECT_EQ(page()->UserDID->text, "");
  EXPECT_EQ(panels.sdk->DID->text, "");
}

TEST_F(RealNameBridge, KeyKOpensTheAuthenticationAndConfirmingVerifies) {
  Start(RealNameMode::Unverified, 1);
  Step(2);
  input().TapKey(engine::Key::K);
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "测试SDK"));
  EXPECT_TRUE(log.Contains("secondListNameId:real_name_system--itemNameId:real_name_authentication"));
  ASSERT_EQ(view.authScreens, 1);
  // Plays the player's confirmation by running the callback that the view recorded.
  view.verify();
  // The unverified page is still asking, and a question answered after the confirmation brings the
  // new state to it.
  Step(3);
  EXPECT_TRUE(page()->ISRealName);
}

TEST_F(RealNameBridge, ItemClicksReachOnlyTheirGroup) {
  Start(RealNameMode::Unverified, 1);
  struct Case {
    const char* group;
    const char* item;
    int pages;
  };
  // Group names match exactly: "Game_Settings" opens nothing while "game_settings" opens one page.
  // Rows with 0 pages must still be logged, but show no page, raise no toast and ask no real-name
  // question.
  for (auto c : {Case{"screen_recording", "start", 0}, Case{"no_such_group", "x", 0}, Case{"", "open_privacy_protocol", 0},
                 Case{"Game_Settings", "open_privacy_protocol", 0}, Case{"game_settings", "open_privacy_protocol", 1},
                 Case{"require_idfa", "open_user_protocol", 1}}) {
    view.pages.clear();
    const int toasts = localKit->toastCount();
    const int queries = localKit->realNameQueries();
    log.Clear();
    SDKDistribute::HandleItemClick(c.group, c.item);
    EXPECT_TRUE(log.Contains(std::string("secondListNameId:") + c.group + "--itemNameId:" + c.item)) << c.group;
    EXPECT_EQ(static_cast<int>(view.pages.size()), c.pages) << c.group;
    EXPECT_EQ(localKit->toastCount(), toasts) << c.group;
    EXPECT_EQ(localKit->realNameQueries(), queries) << c.group;
  }
  // The screen recording row opens no page, so the kit having that group is the evidence that the
  // click reached it.
  EXPECT_TRUE(localKit->HasGroup(kit::KitGroup::ScreenRecording));
  EXPECT_FALSE(localKit->debugLog().Contains("screen_recording: item")) << "the item key is not passed on";
}
