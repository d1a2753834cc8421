/*
 * Covers the text wrapping used for long agreements and the screens the kit overlay puts on top of
 * the game. Tests open a screen by sending an item click to SDKDistribute, step a frame so that
 * the overlay shows it, then work it with taps, drags or its scrollbar and check both the page and
 * the game beneath.
 */
#include <gmock/gmock.h>

#include "GameSceneFixture.h"
#include "engine/ui/Toast.h"
#include "game/ui/KitOverlay.h"
#include "game/ui/KitRuntime.h"
#include "game/ui/KitTextLayout.h"
#include "game/ui/KitTextPage.h"
#include "game/ui/SDKDistribute.h"

using kit::RealNameMode;

TEST(KitTextLayout, WrapsByWidthKeepsParagraphsAndNeverSplitsACharacter) {
  const float cjk = KitTextLayout::CharWidth(0x4E00, 24);
  // A width of 4.5 characters holds four whole ones, so six break as 4 + 2. The blank line
  // survives as an empty entry, while the trailing line break adds none.
  auto lines = KitTextLayout::Wrap("一二三四五六\n\nabc\r\n", cjk * 4.5f, 24);
  EXPECT_THAT(lines, testing::ElementsAre("一二三四", "五六", "", "abc"));
  // These characters take three bytes each in UTF-8, so a line length that is not a multiple of 3
  // would mean one was cut apart.
  for (const auto& l : KitTextLayout::Wrap("隐私协议的内容很长很长很长", 50, 24)) EXPECT_EQ(l.size() % 3, 0u) << l;
  EXPECT_TRUE(KitTextLayout::Wrap("", 100, 24).empty());
  // Closing punctuation stays with the line it closes.
  EXPECT_THAT(KitTextLayout::Wrap("一二三四。五", cjk * 4.5f, 24), testing::ElementsAre("一二三四。", "五"));
}

class KitScreens : public GameSceneFixture {
 protected:
  KitOverlay& overlay() { return world.Service<KitRuntime>().overlay(); }
};

TEST_F(KitScreens, AgreementPageScrollsByItsBarAndByDraggingAndCloses) {
  Start(RealNameMode::Verified, 1, true, /*useOverlay=*/true);
  Step(3);
  SDKDistribute::HandleItemClick("game_settings", "open_privacy_protocol");
  Step();
  auto* pageObject = overlay().page();
  ASSERT_NE(pageObject, nullptr);
  auto* page = pageObject->GetComponent<KitTextPage>();
  ASSERT_GT(page->maxFirstLine(), 0) << "the privacy text is longer than one screen";
  EXPECT_FALSE(page->rows[0]->text.empty());

  page->scrollbar->SetValue(1);
  EXPECT_EQ(page->firstLine(), page->maxFirstLine());
  EXPECT_EQ(page->rows.back()->text, page->lines.back());

  // Dragging the text down brings the top back.
  Drag({640, 300}, {640, 300 - 40 * 3}, 6);
  // The drag runs from y = 300 to 180, which is 120 units, and scrolls three lines, one for each
  // 40.
  EXPECT_EQ(page->firstLine(), page->maxFirstLine() - 3);
  EXPECT_FLOAT_EQ(page->scrollbar->value(),
                  static_cast<float>(page->maxFirstLine() - 3) / static_cast<float>(page->maxFirstLine()));

  Tap({640 + 450 - 80, 360 + 40 + 280 - 45});  // close, top right of the card
  Step();
  EXPECT_EQ(overlay().page(), nullptr);
}

TEST_F(KitScreens, PageSitsOverTheGameAndTakesItsPointer) {
  Start(RealNameMode::Verified, 1, true, true);
  Step(3);
  SDKDistribute::HandleItemClick("game_settings", "open_user_protocol");
  Step();
  Tap(StartButton());  // lands on the page's dimmed background
  EXPECT_EQ(main->GameState, Game::GameStart);
}

TEST_F(KitScreens, AuthenticationScreenConfirmsByTapAndToasts) {
  Start(RealNameMode::Unverified, 1, true, true);
  Step(3);
  ASSERT_FALSE(PersonalInformationQuery::ins->ISRealName);
  SDKDistribute::HandleItemClick("real_name_system", "real_name_authentication");
  Step();
  ASSERT_NE(overlay().authentication(), nullptr);
  Tap({640 - 130, 360 - 210 + 60});  // 完成认证
  Step(3);
  EXPECT_EQ(overlay().authentication(), nullptr);
  EXPECT_TRUE(PersonalInformationQuery::ins->ISRealName);
  // Confirming has to reach both places: the flag the game reads and the mode the kit itself
  // reports.
  EXPECT_EQ(localKit->realNameMode(), RealNameMode::Verified);
  EXPECT_TRUE(engine::Toast::Of(world).IsShowing());
}
