/*
 * Builds the kit's screens in code on one overlay canvas, made on first need and kept across scene
 * loads. At most one text page and one authentication screen are tracked at a time, each by its
 * own handle, and opening another destroys the one before it. Both lay a dimming layer under a
 * card. The text page wraps its body first and hands the lines, a fixed set of row labels and a
 * scrollbar to a page script; the authentication screen reports the player's choice through
 * callbacks.
 */
#include "game/ui/KitOverlay.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toast.h"
#include "game/ui/KitTextLayout.h"
#include "game/ui/KitTextPage.h"
#include "game/ui/UiFactory.h"

using engine::UiHorizontalAlign;
using engine::UiVerticalAlign;
using engine::Vec2;

namespace {
// Kept above the bottom of the screen, where toasts show.
constexpr float kRowHeight = 40, kPageLift = 40;

// A page's card and text area. Held upright the canvas is 720 units wide and much taller,
// so the page narrows and shows more rows. Laid out for the screen it opens on.
struct PageSize {
  // The rows must fit the card: ten rows of 40 take 400 of 560, and upright twenty take 800 of
  // 1000.
  float width, height, viewWidth;
  int rows;
};

PageSize PageSizeFor(const engine::Screen& screen) {
  // A square screen gets the wide layout, as only a strictly taller one counts as upright.
  if (screen.height() > screen.width()) return {680, 1000, 580, 20};
  return {900, 560, 780, KitOverlay::kVisibleRows};
}
}  // namespace

KitOverlay::KitOverlay(engine::World& world) : world_(world) {}

// Everything the overlay shows hangs under this object. The handle is tested on each call, so the
// canvas is built once and then reused.
engine::SceneObject* KitOverlay::Root() {
  if (auto* root = root_.get()) return root;
  auto* root = world_.CreateObject("KitOverlay");
  world_.MarkSurvivesLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->referenceWidth = 1280;
  canvas->referenceHeight = 720;
  // Held upright, the canvas is 720 units wide, so the cards keep their size.
  canvas->portraitReferenceWidth = 720;
  canvas->portraitReferenceHeight = 1280;
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<engine::RectTransform>()->StretchToParent();
  root_ = root;
  return root;
}

void KitOverlay::ShowToast(std::string_view text) { engine::Toast::Of(world_).Show(std::string(text)); }

// Does nothing harmful when no page is open. Resetting the handle makes page() answer nullptr from
// here on.
void KitOverlay::ClosePage() {
  if (auto* p = page_.get()) world_.Destroy(p);
  page_.Reset();
}

void KitOverlay::ShowTextPage(std::string_view title, std::string_view body) {
  ClosePage();
  engine::Log::Info("kit page shown: " + std::string(title));
  auto* page = UiFactory::Element("KitTextPage", Root());
  UiFactory::AddDim(page);  // catches the pointer: the game waits behind
  const PageSize size = PageSizeFor(world_.screen());
  const float viewHeight = kRowHeight * static_cast<float>(size.rows);
  auto* card = UiFactory::Placed("Card", page, {0.5f, 0.5f}, {size.width, size.height}, {0, kPageLift});
  UiFactory::AddImage(card, UiFactory::Card());
  UiFactory::AddLabel(UiFactory::Placed("Title", card, {0.5f, 1}, {size.width, 70}, {0, -45}), std::string(title), 36,
                      UiFactory::Ink());

  auto* view = UiFactory::Placed("Viewport", card, {0.5f, 0.5f}, {size.viewWidth, viewHeight}, {-20, -20});
  UiFactory::AddImage(view, UiFactory::Card());  // so that the whole text area takes drags
  auto* pageScript = page->AddComponent<KitTextPage>();
  // Wrapped to the same width as the row labels, so that one line fills one row. At size 28 a CJK
  // character is taken as 20.16 wide, so 38 fit in 780 and 28 in the upright 580.
  pageScript->lines = KitTextLayout::Wrap(body, size.viewWidth, kBodyFontSize);
  pageScript->rowHeight = kRowHeight;
  // There are only as many labels as visible rows, however long the text is; the full list of
  // lines stays with the page script.
  for (int i = 0; i < size.rows; ++i) {
    // Offsets run down from the viewport's top edge to each row's middle: -20 for the first row,
    // -60 for the second, -100 for the third.
    auto* row = UiFactory::Placed("Row" + std::to_string(i), view, {0.5f, 1}, {size.viewWidth, kRowHeight},
                                  {0, -kRowHeight * (static_cast<float>(i) + 0.5f)});
    pageScript->rows.push_back(
        UiFactory::AddLabel(row, {}, kBodyFontSize, UiFactory::Ink(), UiHorizontalAlign::Left, UiVerticalAlign::Middle));
  }
  // Drags on the text reach the page through the viewport's parents.
  auto* track = UiFactory::Placed("Scrollbar", card, {0.5f, 0.5f}, {14, viewHeight}, {size.viewWidth / 2 + 10, -20});
  UiFactory::AddImage(track, engine::UiColor::FromBytes(225, 222, 215));
  auto* handle = UiFactory::Element("Handle", track);
  UiFactory::AddImage(handle, UiFactory::Quiet(), false);
  auto* bar = track->AddComponent<engine::Scrollbar>();
  bar->direction = engine::Scrollbar::Direction::TopToBottom;
  bar->handleRect = handle->GetComponent<engine::RectTransform>();
  pageScript->scrollbar = bar;
  // Comes after the lines, rows, row height and scrollbar have been handed over, since the script
  // has nothing to work with before that.
  pageScript->Setup();

  auto* close = UiFactory::MakeButton("Close", card, {1, 1}, {120, 56}, {-80, -45}, "关闭", UiFactory::Quiet());
  close->AddClickListener([this] { ClosePage(); });
  page_ = page;
}

void KitOverlay::ShowRealNameAuthentication(std::function<void()> onVerified, std::function<void()> onCancelled) {
  // A screen replaced this way goes without calling either of its callbacks.
  if (auto* old = auth_.get()) world_.Destroy(old);
  auto* screen = UiFactory::Element("KitRealNameAuthentication", Root());
  UiFactory::AddDim(screen);
  auto* card = UiFactory::Placed("Card", screen, {0.5f, 0.5f}, {760, 420});
  // At 760 the card would be wider than the 720-unit upright canvas. Both sizes are stored with
  // the element here, whereas the text page picks one when it opens.
  card->GetComponent<engine::RectTransform>()->Portrait().sizeDelta = {680, 460};
  UiFactory::AddImage(card, UiFactory::Card());
  UiFactory::AddLabel(UiFactory::Placed("Title", card, {0.5f, 1}, {760, 70}, {0, -50}), "实名认证", 36,
                      UiFactory::Ink());
  auto* note = UiFactory::Placed("Note", card, {0.5f, 0.5f}, {640, 150}, {0, 20});
  note->GetComponent<engine::RectTransform>()->Portrait().sizeDelta = {600, 190};
  UiFactory::AddLabel(note,
                      "这是本机测试用的实名认证界面，不会收集任何个人信息。\n点击「完成认证」后，本设备将视为已通过实名认证。",
                      26, UiFactory::Ink(), UiHorizontalAlign::Left, UiVerticalAlign::Middle);
  // Both buttons end here. The handle is cleared before the callback runs, so a callback may open
  // a new authentication screen; clearing it afterwards would lose track of that new one. An empty
  // callback is skipped.
  auto finish = [this](const std::function<void()>& then) {
    if (auto* s = auth_.get()) world_.Destroy(s);
    auth_.Reset();
    if (then) then();
  };
  // Each listener keeps its own copy of finish and of its callback, as both outlive this call.
  UiFactory::MakeButton("Confirm", card, {0.5f, 0}, {220, 64}, {-130, 60}, "完成认证")
      ->AddClickListener([finish, onVerified] { finish(onVerified); });
  UiFactory::MakeButton("Cancel", card, {0.5f, 0}, {220, 64}, {130, 60}, "取消", UiFactory::Quiet())
      ->AddClickListener([finish, onCancelled] { finish(onCancelled); });
  auth_ = screen;
}
