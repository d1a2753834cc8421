/*
 * Checks where UI elements land in screen pixels, what goes into the draw list, and how long
 * toasts stay. Scene tests build a canvas through UiTestScene, whose scale also sets the screen
 * size, and read results from WorldRect, FrameOf or BuildDrawList, which show changed fields at
 * once. A world step is needed where time must pass, where the layout group arranges itself, or
 * where the stored drawList() is read. Positions count from the bottom-left corner with y upwards.
 * The two CanvasScale tests need no scene and call ScaleFor on a bare Canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiModal.h"

using engine::Canvas;
using engine::RectTransform;
using engine::UiRect;

namespace {

// Takes screen pixels. The tolerance absorbs float rounding, and because the checks are non-fatal,
// one failure still reports the other fields.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

TEST(CanvasScale, MatchesWidthHeightOrALogBlendOfThem) {
  struct Case {
    float screenW, screenH, match, expected;
  };
  // On 1080x960 the width ratio is 1 and the height ratio 0.5; halfway in log space gives
  // sqrt(0.5), about 0.707, where a plain mean would give 0.75. On 2160x960 the ratios 2 and 0.5
  // cancel to exactly 1, while a plain mean would give 1.25.
  const Case cases[] = {
      {540, 960, 0, 0.5f},       {540, 960, 1, 0.5f},   {1080, 960, 0, 1.0f},
      {1080, 960, 1, 0.5f},      {1080, 960, 0.5f, std::sqrt(0.5f)},
      {2160, 960, 0.5f, 1.0f},  // twice as wide, half as tall
  };
  Canvas c;
  c.referenceWidth = 1080;
  c.referenceHeight = 1920;
  for (const Case& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.ScaleFor(k.screenW, k.screenH), k.expected, 1e-5f) << k.screenW << "x" << k.screenH << " " << k.match;
  }
  // This mode ignores the reference size: the same 540x960 screen gave 0.5 in the table above.
  c.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  c.constantScale = 2;
  EXPECT_EQ(c.ScaleFor(540, 960), 2);
}

TEST(RectLayout, AnchorsPivotsAndSizesMapToScreenPixelsAtTheCanvasScale) {
  UiTestScene s;
  auto* canvas = s.MakeCanvas(0.5f);  // 540x960 screen, half a pixel per canvas unit
  // Every call adds a fresh element to the same canvas, so no setup inherits fields from the one
  // before. The elements overlap without moving each other, as the canvas has no layout group.
  auto rectOf = [&](auto setup) {
    auto* o = s.world.CreateObject("e", canvas);
    auto* r = o->AddComponent<RectTransform>();
    setup(*r);
    return r->WorldRect();
  };
  // Centred on the canvas.
  ExpectRect(rectOf([](RectTransform& r) { r.sizeDelta = {200, 100}; }), 270 - 50, 480 - 25, 100, 50);
  // Bottom-left anchor and pivot, offset by (10, 20).
  ExpectRect(rectOf([](RectTransform& r) { r.Place({0, 0}, {100, 50}, {10, 20}, {0, 0}); }), 5, 10, 50, 25);
  // Top-right anchor and pivot, pulled in by 10 units.
  ExpectRect(rectOf([](RectTransform& r) { r.Place({1, 1}, {100, 100}, {-10, -10}, {1, 1}); }), 485, 905, 50, 50);
  // Stretched with margins left 10, bottom 20, right 30, top 40.
  ExpectRect(rectOf([](RectTransform& r) { r.StretchToParent(10, 20, 30, 40); }), 5, 10, 520, 930);
  // Stretched with an off-centre pivot keeps the same margins.
  ExpectRect(rectOf([](RectTransform& r) {
               // The position of a stretched rect is stored relative to its pivot, so one worked
               // out for a centred pivot would shift the element here. The size stays (1080 - 40)
               // * 0.5 = 520 by (1920 - 60) * 0.5 = 930.
               r.pivot = {0.2f, 0.9f};
               r.StretchToParent(10, 20, 30, 40);
             }),
             5, 10, 520, 930);
}

TEST(RectLayout, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
  UiTestScene s;
  auto* canvas = s.MakeCanvas(0.5f);
  auto* half = s.world.CreateObject("rightHalf", canvas);
  auto* hr = half->AddComponent<RectTransform>();
  hr->anchorMin = {0.5f, 0};
  hr->anchorMax = {1, 1};
  // With the anchors apart, a zero sizeDelta leaves exactly the anchor span: 540 by 1920 units.
  hr->sizeDelta = {0, 0};
  auto* child = s.world.CreateObject("child", half);
  auto* cr = child->AddComponent<RectTransform>();
  cr->sizeDelta = {100, 100};
  // The right half spans canvas x 540..1080; the child sits at its centre, 810.
  ExpectRect(cr->WorldRect(), (810 - 50) * 0.5f, (960 - 50) * 0.5f, 50, 50);
  // The local size of the child does not depend on the canvas scale.
  EXPECT_FLOAT_EQ(cr->size().x, 100);

  // Scaling the parent about its pivot (its centre) doubles the child about that point.
  half->transform().SetLocalScale({2, 2, 1});
  // No step runs after the scale change, so WorldRect must pick up the parent's new scale by
  // itself. The child's 100 units now cover 100 * 2 * 0.5 = 100 pixels.
  ExpectRect(cr->WorldRect(), (810 - 100) * 0.5f, (960 - 100) * 0.5f, 100, 100);

  // A child without a rect fills its parent.
  auto* plain = s.world.CreateObject("plain", canvas);
  EXPECT_EQ(s.ui.FrameOf(*plain).ScreenRect(), (UiRect{0, 0, 540, 960}));
}

TEST(RectLayout, MovePivotToPutsThePivotOnTheScreenPoint) {
  UiTestScene s;
  auto* canvas = s.MakeCanvas(0.5f);
  auto* parent = s.MakeBox("p", canvas, 100, 100, 400, 400, false);
  // The parent's scale of 2 and the canvas scale of 0.5 must both be undone when the screen point
  // is turned into a local position. The parent covers pixels 50 to 450 on both axes, so the
  // target lies inside it but off its centre.
  parent->transform().SetLocalScale({2, 2, 1});
  auto* o = s.world.CreateObject("knob", parent);
  auto* r = o->AddComponent<RectTransform>();
  r->sizeDelta = {20, 20};
  r->MovePivotTo(123, 321);
  // The knob keeps its default centred pivot, so the centre of its rect stands for the pivot.
  const UiRect w = r->WorldRect();
  EXPECT_NEAR(w.centerX(), 123, 1e-3f);
  EXPECT_NEAR(w.centerY(), 321, 1e-3f);
}

TEST(UiDrawing, CanvasesDrawBySortOrderAndChildrenOverParents) {
  UiTestScene s;
  auto* top = s.MakeCanvas(1, 5);  // made first, drawn last
  s.MakeBox("topBox", top, 0, 0, 10, 10)->GetComponent<engine::Image>()->color = {1, 0, 0, 1};
  auto* bottom = s.MakeCanvas(1, 0);
  auto* panel = s.MakeBox("panel", bottom, 100, 100, 500, 500);
  panel->GetComponent<engine::Image>()->sprite = "sprites/panel.png";
  auto* label = s.world.CreateObject("label", panel);
  label->AddComponent<RectTransform>()->StretchToParent();
  auto* text = label->AddComponent<engine::TextLabel>();
  text->text = "开始";
  text->fontSize = 40;
  text->horizontalAlign = engine::UiHorizontalAlign::Center;
  // Neither this box nor the next may add a command: one is inactive as an object, the other only
  // has its graphic disabled.
  auto* hidden = s.MakeBox("hidden", panel, 0, 0, 10, 10);
  hidden->SetActive(false);
  s.MakeBox("disabled", panel, 0, 0, 10, 10)->GetComponent<engine::Image>()->SetEnabled(false);
  engine::Toast::Of(s.world).Show("hello");

  const auto& list = s.ui.BuildDrawList();
  // Fatal, because the lines below index the list. The five are the panel and its label from the
  // lower canvas, the box of the upper one, then the toast's background and text.
  ASSERT_EQ(list.commands.size(), 5u);
  EXPECT_EQ(list.commands[0].kind, engine::UiDrawKind::Image);
  EXPECT_EQ(list.commands[0].sprite, "sprites/panel.png");
  EXPECT_EQ(list.commands[0].rect, (UiRect{100, 100, 500, 500}));
  EXPECT_EQ(list.commands[1].kind, engine::UiDrawKind::Text);
  EXPECT_EQ(list.commands[1].text, "开始");
  EXPECT_EQ(list.commands[1].fontSize, 40);
  EXPECT_EQ(list.commands[1].hAlign, engine::UiHorizontalAlign::Center);
  EXPECT_EQ(list.commands[2].color, (engine::UiColor{1, 0, 0, 1}));  // the sort-order 5 canvas
  EXPECT_EQ(list.commands[3].kind, engine::UiDrawKind::Rect);        // toast background
  EXPECT_EQ(list.commands[4].text, "hello");
  EXPECT_EQ(list.screenWidth, 1080);

  // Deactivating the canvas removes all it draws.
  bottom->SetActive(false);
  // The panel and label go; the upper canvas's box and the two toast commands stay.
  EXPECT_EQ(s.ui.BuildDrawList().commands.size(), 3u);
}

TEST(UiDrawing, FontSizeScalesWithTheCanvasAndDrawListIsRebuiltInTheDrawStage) {
  UiTestScene s;
  auto* canvas = s.MakeCanvas(0.5f);
  auto* o = s.MakeBox("t", canvas, 0, 0, 100, 100, false);
  auto* t = o->AddComponent<engine::TextLabel>();
  t->text = "12";
  t->fontSize = 60;
  // drawList() returns what the last step stored, so a step must come before each read.
  // BuildDrawList, used in the other tests, needs none.
  s.world.Step(1.0 / 60);
  ASSERT_EQ(s.ui.drawList().commands.size(), 1u);
  EXPECT_FLOAT_EQ(s.ui.drawList().commands[0].fontSize, 30);
  t->text = "11";
  s.world.Step(1.0 / 60);
  EXPECT_EQ(s.ui.drawList().commands[0].text, "11");
}

TEST(UiDrawing, ToastDisappearsAfterItsTimeEvenWhenTheGameIsNearlyPaused) {
  UiTestScene s;
  s.MakeCanvas();
  auto& toast = engine::Toast::Of(s.world);
  EXPECT_EQ(&toast, &engine::Toast::Of(s.world));
  // At this scale the 1.1 seconds stepped below count as only 0.0011 seconds of game time, so the
  // toast can expire only if it runs on unscaled time.
  s.world.clock().SetTimeScale(0.001f);
  toast.Show("first", 1.0);
  toast.Show("second", 1.0);  // replaces
  s.world.Step(0.5);
  EXPECT_TRUE(toast.IsShowing());
  EXPECT_EQ(toast.message(), "second");
  s.world.Step(0.6);
  EXPECT_FALSE(toast.IsShowing());
  // The canvas holds no graphics, so any command left would belong to the toast.
  EXPECT_TRUE(s.ui.drawList().commands.empty());
}

TEST(UiDrawing, ToastLastsTwoSecondsAndTheSameTextOnlyRestartsItsTime) {
  UiTestScene s;
  s.MakeCanvas();
  auto& toast = engine::Toast::Of(s.world);
  toast.Show("same");
  // shownSince marks when the message appeared, not when its time last restarted, so a repeat of
  // the visible text must leave it alone.
  const double since = toast.shownSince();
  s.world.Step(1.5);
  toast.Show("same");  // raised again while shown: the time restarts, nothing else
  EXPECT_EQ(toast.shownSince(), since);
  s.world.Step(1.9);
  EXPECT_TRUE(toast.IsShowing()) << "3.4 s after the first raise, 1.9 s after the second";
  s.world.Step(0.2);
  EXPECT_FALSE(toast.IsShowing());
  // Once gone, or with another text, it appears anew.
  toast.Show("same");
  EXPECT_GT(toast.shownSince(), since);
  const double again = toast.shownSince();
  s.world.Step(0.5);
  toast.Show("other");
  EXPECT_GT(toast.shownSince(), again);
  // 1.99 and then 2.01 seconds after the last Show: the two steps bracket the default duration of
  // two seconds.
  s.world.Step(1.99);
  EXPECT_TRUE(toast.IsShowing());
  s.world.Step(0.02);
  EXPECT_FALSE(toast.IsShowing());
}

TEST(UiDrawing, ToastIsASmallNoteAtTheBottomAndWaitsBehindADialog) {
  UiTestScene s;
  auto* canvas = s.MakeCanvas(1.0f, 2000);  // even over the topmost canvas
  auto* dialog = s.MakeBox("dialog", canvas, 0, 0, 1080, 1920);
  dialog->AddComponent<engine::UiModal>();
  auto& toast = engine::Toast::Of(s.world);
  toast.Show("get device Verified onSuc isRealNameVerified:False---isAdult:False");
  s.world.Step(0.5);
  ASSERT_EQ(s.ui.BuildDrawList().commands.size(), 1u) << "only the dialog";

  dialog->SetActive(false);
  const auto& list = s.ui.BuildDrawList();
  ASSERT_EQ(list.commands.size(), 2u);
  // Copied, so it stays valid when the list is built again further down.
  const UiRect box = list.commands[0].rect;
  // With y upwards, the lowest quarter is everything below 480.
  EXPECT_LT(box.yMax(), 1920 * 0.25f) << "in the lowest quarter";
  EXPECT_LT(box.height, 1920 * 0.08f);
  EXPECT_LT(box.width, 1080 * 0.95f);
  EXPECT_EQ(list.commands[1].text, toast.message());
  // Its time ran on behind the dialog.
  dialog->SetActive(true);
  // 0.5 + 1.6 = 2.1 seconds since Show, past the default two, though the dialog hid the toast for
  // most of them.
  s.world.Step(1.6);
  dialog->SetActive(false);
  EXPECT_TRUE(s.ui.BuildDrawList().commands.empty());
}

TEST(RectLayout, LayoutGroupLinesUpActiveChildrenFromTheTopLeft) {
  UiTestScene s;
  auto* canvas = s.MakeCanvas();
  auto* content = s.MakeBox("content", canvas, 0, 1000, 800, 200, false);
  auto* group = content->AddComponent<engine::LayoutGroup>();
  group->spacing = 10;
  group->paddingLeft = 5;
  group->paddingTop = 20;
  auto* a = s.MakeBox("a", content, 0, 0, 100, 50);
  auto* hidden = s.MakeBox("hidden", content, 0, 0, 100, 50);
  hidden->SetActive(false);
  auto* b = s.MakeBox("b", content, 0, 0, 60, 80);
  // A centred pivot, unlike the corner pivot MakeBox sets, shows that the group lines up edges and
  // not pivots.
  b->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  s.world.Step(1.0 / 60);
  ExpectRect(a->GetComponent<RectTransform>()->WorldRect(), 5, 1200 - 20 - 50, 100, 50);
  ExpectRect(b->GetComponent<RectTransform>()->WorldRect(), 115, 1200 - 20 - 80, 60, 80);
  // Left padding 5, widths 100 and 60, and one gap of 10. A counted hidden child would add another
  // 110.
  EXPECT_FLOAT_EQ(group->contentLength(), 175);

  group->axis = engine::LayoutGroup::Axis::Vertical;
  // Called directly, so the new axis takes effect without a step.
  group->Arrange();
  ExpectRect(b->GetComponent<RectTransform>()->WorldRect(), 5, 1200 - 20 - 50 - 10 - 80, 60, 80);
}

TEST(CanvasScale, APortraitReferenceTakesOverOnlyOnScreensTallerThanWide) {
  Canvas c;
  c.referenceWidth = 1280;
  c.referenceHeight = 720;
  c.portraitReferenceWidth = 720;
  c.portraitReferenceHeight = 1280;
  c.portraitMatchWidthOrHeight = 0;
  struct Case {
    float screenW, screenH, expected;
  };
  // The square case tells the two references apart: the landscape one gives ratios 0.5625 and 1,
  // blended to sqrt(0.5625) = 0.75, while the portrait one would give 720 / 720 = 1.
  const Case cases[] = {
      {1280, 720, 1.0f},             // landscape keeps its blend
      {640, 360, 0.5f},              //
      {390, 844, 390.0f / 720},      // upright: the width decides
      {405, 720, 405.0f / 720},      //
      {720, 720, 0.75f},             // square counts as landscape
  };
  for (const Case& k : cases)
    EXPECT_NEAR(c.ScaleFor(k.screenW, k.screenH), k.expected, 1e-5f) << k.screenW << "x" << k.screenH;
  c.portraitReferenceWidth = 0;  // unset: one rule for every screen
  EXPECT_NEAR(c.ScaleFor(405, 720), std::sqrt(405.0f / 1280), 1e-5f);
}

TEST(RectLayout, APortraitPlacementAndFontSizeApplyOnlyOnAnUprightScreen) {
  UiTestScene s;
  auto* canvas = s.MakeCanvas(0.5f);  // 540x960: upright
  auto* o = s.world.CreateObject("card", canvas);
  auto* r = o->AddComponent<RectTransform>();
  r->Place({0.5f, 0.5f}, {800, 400}, {0, 100});
  // Only the size is replaced. The offset of 100 units from Place still applies upright, which is
  // where the 50 pixels in the expected y come from.
  r->Portrait().sizeDelta = {600, 800};
  r->portrait->scale = 0.5f;
  auto* child = s.MakeBox("child", o, 0, 0, 100, 100, false);
  auto* label = child->AddComponent<engine::TextLabel>();
  label->text = "x";
  label->fontSize = 20;
  label->portraitFontSize = 30;
  // Rebuilds the draw list on each call, so it follows a new screen size without a step. The
  // fallback of 0 makes the comparison fail if no text was drawn.
  auto fontPixels = [&] {
    for (const auto& cmd : s.ui.BuildDrawList().commands)
      if (!cmd.text.empty()) return cmd.fontSize;
    return 0.0f;
  };
  // The card's own size halved by its portrait scale, at half a pixel per unit.
  ExpectRect(r->WorldRect(), 270 - 75, 480 + 50 - 100, 150, 200);
  // The child starts at the card's corner, (270 - 75, 530 - 100), and inherits both scales: 100 *
  // 0.5 * 0.5 = 25 pixels.
  ExpectRect(child->GetComponent<RectTransform>()->WorldRect(), 195, 430, 25, 25);
  EXPECT_NEAR(fontPixels(), 30 * 0.25f, 1e-4f);

  s.ui.SetScreenSize(960, 540);  // turned on its side: the landscape placement again
  // Taking the factor from the canvas keeps these checks about which placement and font size are
  // chosen, not about how the scale is worked out.
  const float scale = canvas->GetComponent<Canvas>()->scaleFactor();
  const UiRect wide = r->WorldRect();
  EXPECT_NEAR(wide.width, 800 * scale, 1e-3f);
  EXPECT_NEAR(wide.height, 400 * scale, 1e-3f);
  EXPECT_NEAR(fontPixels(), 20 * scale, 1e-4f);
}
