/*
 * Walks through the settings panel as a player would, from the gears that open it to its pages,
 * agreement buttons, web links and details page. The fixture builds the scene and counts taps, and
 * each test calls Start first and then taps real buttons, so a button hidden under another panel
 * cannot be reached that way. Results are read from object visibility, the pages handed to the
 * kit's view, the recorded addresses and the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SettingsSceneFixture.h"
#include "game/ui/PanelPause.h"

using testing::ElementsAre;

namespace {

class PanelSettingTest : public SettingsSceneFixture {};

TEST_F(PanelSettingTest, GearOnTheStartScreenOpensTheGameSettingsPage) {
  Start();
  ASSERT_FALSE(SettingsShown());
  Tap(settings.startGear);
  ASSERT_TRUE(SettingsShown());
  EXPECT_TRUE(Shown("Card/GameSettingPanel"));
  EXPECT_FALSE(Shown("Card/GamePrivateSettingPanel"));
  EXPECT_FALSE(Shown("Card/PersonalInformationPage"));
  EXPECT_EQ(main->GameState, Game::GameStart) << "opening settings does not start the game";
}

// Leaving by the out button resets the panel to the game settings page. Closing it through
// StaticHideOrShow does not, so the page that was open last comes back.
TEST_F(PanelSettingTest, OutOnThePrivacyPageClosesAndTheNextOpeningShowsTheGameSettingsPage) {
  Start();
  Tap(settings.startGear);
  Tap(settings.setting->PrivateButton);
  ASSERT_TRUE(Shown("Card/GamePrivateSettingPanel"));
  ASSERT_FALSE(Shown("Card/GameSettingPanel"));

  Tap(settings.setting->OutButton);
  EXPECT_FALSE(SettingsShown());
  Tap(settings.startGear);
  EXPECT_TRUE(Shown("Card/GameSettingPanel"));
  EXPECT_FALSE(Shown("Card/GamePrivateSettingPanel"));

  // Closed another way (the panel covers its gears), it reopens where it was left.
  Tap(settings.setting->PrivateButton);
  settings.setting->StaticHideOrShow(&settings.setting->sceneObject());
  ASSERT_FALSE(SettingsShown());
  Tap(settings.startGear);
  EXPECT_TRUE(Shown("Card/GamePrivateSettingPanel"));
  Tap(settings.setting->SettingButton);
  EXPECT_TRUE(Shown("Card/GameSettingPanel"));
  EXPECT_FALSE(Shown("Card/GamePrivateSettingPanel"));
}

TEST_F(PanelSettingTest, PersonalDetailsTogglesThePageAndKeepsThePrivacyViewHiddenUntilStaticHideOrShow) {
  Start();
  Tap(settings.startGear);
  Tap(settings.setting->PersonalDetails);
  // Only taps through the fixture count, so this also guards how deep the page lies: the gear,
  // then the details button.
  EXPECT_EQ(taps, 2) << "two taps from the start screen";
  ASSERT_TRUE(Shown("Card/PersonalInformationPage"));
  auto* view = settings.setting->GamePrivarySetting.get();
  EXPECT_FALSE(view->activeSelf());
  // The real-name text is filled in while the page is up, so it needs some frames before it can be
  // read.
  Step(5);
  EXPECT_EQ(settings.info->RealNameState->text, "未实名") << "the page asks the kit while it is shown";
  EXPECT_FALSE(settings.info->VersionNumber->text.empty());

  // Click calls the button directly and skips the pointer, which could not hit it beneath the
  // page.
  settings.setting->PersonalDetails->Click();  // the button is under the page now
  EXPECT_FALSE(Shown("Card/PersonalInformationPage"));
  EXPECT_FALSE(view->activeSelf());

  // Toggling the page by its button leaves the privacy view hidden both ways. Only the page's back
  // button, through StaticHideOrShow, makes the view visible again.
  Tap(settings.setting->PersonalDetails);
  Tap(settings.infoBack);  // wired to StaticHideOrShow of the page
  EXPECT_FALSE(Shown("Card/PersonalInformationPage"));
  EXPECT_TRUE(view->activeSelf());
}

TEST_F(PanelSettingTest, AgreementButtonsShowTheKitsPagesTwoTapsFromTheStartScreen) {
  Start();
  Tap(settings.startGear);
  Tap(settings.setting->PrivacyAgreement);
  EXPECT_EQ(taps, 2);
  Tap(settings.setting->UserAgreement);
  // The view keeps both pages in the order they were asked for, privacy first, though the second
  // was requested without closing the first.
  ASSERT_EQ(view.pages.size(), 2u);
  EXPECT_EQ(view.pages[0].first, "隐私协议");
  EXPECT_EQ(view.pages[1].first, "用户协议");
  EXPECT_TRUE(log.Contains("secondListNameId:game_settings--itemNameId:open_privacy_protocol"));
  EXPECT_TRUE(log.Contains("secondListNameId:game_settings--itemNameId:open_user_protocol"));
}

TEST_F(PanelSettingTest, WebPageButtonsOpenTheConfiguredAddressesAndTheLogSaysWhich) {
  // Set before Start so that the scene is built with it. Only this address is replaced; the other
  // two must match those of a default SettingsWebPages.
  webPages.systemPrivileges = "https://pages.test/privileges";
  Start();
  Tap(settings.startGear);
  Tap(settings.setting->PrivateButton);
  Tap(settings.setting->SystemPrivileges);
  Tap(settings.setting->PersonalList);
  Tap(settings.setting->SDKList);
  const SettingsWebPages defaults;
  // The list is in tap order, so a button wired to the wrong address shows up as a mismatch at its
  // position.
  EXPECT_THAT(engine::App::openedUrls(),
              ElementsAre("https://pages.test/privileges", defaults.personalList, defaults.sdkList));
  EXPECT_TRUE(log.Contains("打开网页 SystemPrivileges: https://pages.test/privileges"));
  EXPECT_TRUE(log.Contains("打开网页 PersonalList: " + defaults.personalList));
  EXPECT_TRUE(log.Contains("打开网页 SDKList: " + defaults.sdkList));
  EXPECT_TRUE(log.Contains("OpenUrl (headless, recorded): " + defaults.sdkList));
}

TEST_F(PanelSettingTest, AnAddressThatIsNoWebPageIsRefused) {
  // Two different grounds for refusal: this one has a scheme that is not a web page's, while the
  // next has the right scheme but contains spaces and a semicolon.
  webPages.sdkList = "file:///etc/passwd";
  webPages.personalList = "https://pages.test/a b;rm -rf ~";
  Start();
  Tap(settings.startGear);
  Tap(settings.setting->PrivateButton);
  Tap(settings.setting->SDKList);
  Tap(settings.setting->PersonalList);
  EXPECT_TRUE(engine::App::openedUrls().empty());
  // Counting to 2 shows that each address was refused on its own, as an empty list alone could
  // also mean that a button did nothing.
  EXPECT_EQ(log.Count("OpenUrl refused"), 2);
}

TEST_F(PanelSettingTest, GearOnThePausePanelOpensSettingsOverTheStillPausedGame) {
  Start();
  Tap(game.start->ButtonStart);
  Tap(game.playing->btn_pause);
  ASSERT_TRUE(game.pause->sceneObject().activeSelf());
  Tap(settings.pauseGear);
  ASSERT_TRUE(SettingsShown());
  Tap(settings.setting->PrivacyAgreement);
  EXPECT_EQ(view.pages.size(), 1u);
  // Closing settings must uncover the pause panel and leave the clock slowed; only the pause
  // panel's own buttons may end the pause.
  Tap(settings.setting->OutButton);
  EXPECT_FALSE(SettingsShown());
  EXPECT_TRUE(game.pause->sceneObject().activeSelf());
  EXPECT_FLOAT_EQ(world.clock().timeScale(), Velmora::Orvel::Scripts::PanelPause::kPausedTimeScale);
}

TEST_F(PanelSettingTest, DetailsPageOpensByItselfOnlyOnTheFirstStartOfTheProcess) {
  // The flag belongs to the process, not to the scene, so an earlier test may have used it up.
  // Setting it by hand makes the test independent of their order.
  INSData::isFirstInit() = true;
  Start();
  auto* details = settings.general->Details.get();
  ASSERT_TRUE(details->activeSelf());
  EXPECT_FALSE(INSData::isFirstInit());
  Tap(settings.general->OutButton);
  EXPECT_FALSE(details->activeSelf());

  world.ReloadScene();
  Step(3);
  // Fetched again through the fixture, because the reload rebuilt the page and the earlier pointer
  // refers to the old one.
  EXPECT_FALSE(settings.general->Details->activeSelf()) << "a restart keeps it closed";
  Tap(settings.startGear);
  Tap(settings.general->InButton);
  EXPECT_TRUE(settings.general->Details->activeSelf());
}

}  // namespace
