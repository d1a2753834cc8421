#include "game/ui/SettingsPanels.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/ui/SoundSwitch.h"
#include "game/ui/UiFactory.h"

using engine::UiColor;
using engine::UiHorizontalAlign;
using engine::UiVerticalAlign;
using engine::Vec2;
using Velmora::Orvel::Scripts::PanelSetting;

namespace {

// The card is lifted clear of the bottom strip where toasts show (the kit toasts every
// real-name answer), so that no button sits under one.
constexpr Vec2 kCard{780, 480};
// Held upright the canvas is 720 units wide: the card narrows to just hold the grid.
constexpr float kPortraitCardWidth = 700;
// Moves a card's centre up from the middle of the screen. The lower edge of the 480 high settings
// card then lies 190 below the middle instead of 240.
constexpr float kCardLift = 50;
constexpr Vec2 kItem{320, 70};
constexpr float kContentTop = -145;  // first row, from the card's top
// With buttons 70 high this leaves a gap of 14 between rows. Row centres are -145, -229 and -313.
constexpr float kRowStep = 84;

const char* kHowToPlay =
    "1、点击「开始游戏」，按住左下角拖动，推着购物车前进。\n"
    "2、撞向货架，商品会一件件飞进你的购物车。\n"
    "3、60秒后来到装车区：从下方清单里把商品拖到卡车上，松手让它落进车厢。\n"
    "4、清单清空后卡车出发，车厢里商品的总价就是你的得分。";

engine::TextLabel* Text(engine::SceneObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos,
                        const std::string& text, float fontSize, UiColor color,
                        UiHorizontalAlign h = UiHorizontalAlign::Center) {
  // Gives each label an object of its own and returns the label, so that callers can keep it in a
  // handle.
  return UiFactory::AddLabel(UiFactory::Placed(name, parent, anchor, size, pos), text, fontSize, color, h);
}

// A button in the two-column grid of a page: column 0 or 1, row from the top.
engine::Button* Item(engine::SceneObject* page, const char* name, int column, int row, const char* caption,
                     UiColor fill = UiFactory::Accent()) {
  // The centres are at -175 and 175, half a button plus 15 from the middle. The columns span -335
  // to -15 and 15 to 335, which fits the card's half width of 390. Any column other than 0 lands
  // on the right.
  const float x = column == 0 ? -kItem.x / 2 - 15 : kItem.x / 2 + 15;
  const float y = kContentTop - kRowStep * static_cast<float>(row);
  return UiFactory::MakeButton(name, page, {0.5f, 1}, kItem, {x, y}, caption, fill, UiFactory::White(), 28);
}

engine::SceneObject* Page(engine::SceneObject* card, const char* name, const char* heading) {
  auto* page = UiFactory::Element(name, card);
  Text(page, "Heading", {0.5f, 1}, {kCard.x - 80, 40}, {0, -95}, heading, 24, UiFactory::Quiet())->portraitFontSize = 28;
  return page;
}

// The back button is handed out through the reference because its listener needs the PanelSetting,
// which this function does not know.
PersonalInformationQuery* BuildPersonalPage(engine::SceneObject* card, engine::Button*& back) {
  // Over both pages, below the card's title bar, so that "关闭" stays in reach.
  auto* page = UiFactory::Element("PersonalInformationPage", card);
  // The 80 left free at the top clears the close button, which is 60 high, centred 45 below the
  // card's top, and so ends at 75.
  page->GetComponent<engine::RectTransform>()->StretchToParent(0, 0, 0, 80);
  UiFactory::AddImage(page, UiFactory::Card());
  Text(page, "Heading", {0.5f, 1}, {kCard.x - 80, 40}, {0, -30}, "个人信息", 28, UiFactory::Ink());
  auto* info = page->AddComponent<PersonalInformationQuery>();
  const char* names[] = {"设备ID：", "实名状态：", "下载渠道：", "版本号："};
  // Same order as names: the loop joins the two arrays by index.
  engine::Handle<engine::TextLabel>* fields[] = {&info->UserDID, &info->RealNameState, &info->DownloadTheChannels,
                                                 &info->VersionNumber};
  for (int i = 0; i < 4; ++i) {
    // Rows are centred at -90, -140, -190 and -240. Names are right-aligned and end at x -170,
    // values start at -150, so a gap of 20 separates them.
    const float y = -90 - 50.0f * static_cast<float>(i);
    Text(page, "Name", {0.5f, 1}, {160, 40}, {-250, y}, names[i], 24, UiFactory::Quiet(), UiHorizontalAlign::Right);
    *fields[i] = Text(page, "Value", {0.5f, 1}, {480, 40}, {90, y}, "", 22, UiFactory::Ink(), UiHorizontalAlign::Left);
  }
  // The label exists only after the loop has filled the handle.
  info->DownloadTheChannels->text = GamePanels::kChannel;
  back = UiFactory::MakeButton("Back", page, {0.5f, 0}, {220, 66}, {0, 55}, "返回", UiFactory::Quiet());
  page->SetActive(false);  // set up when first shown, as a page that opens on request
  return info;
}

GeneralUI* BuildDetails(engine::SceneObject* canvas, engine::Button* inButton) {
  // The holder catches nothing: only its page does, while it is open.
  auto* holder = UiFactory::Element("GeneralUI", canvas);
  auto* details = UiFactory::Element("Details", holder);
  UiFactory::AddDim(details);
  auto* card = UiFactory::Placed("Card", details, {0.5f, 0.5f}, {820, 460}, {0, kCardLift});
  UiFactory::AddImage(card, UiFactory::Card());
  Text(card, "Title", {0.5f, 1}, {820, 70}, {0, -50}, "玩法说明", 40, UiFactory::Ink());
  auto* text = Text(card, "Text", {0.5f, 0.5f}, {720, 220}, {0, 15}, kHowToPlay, 26, UiFactory::Ink(), UiHorizontalAlign::Left);
  // Upright, the steps wrap into a narrower, taller card.
  card->GetComponent<engine::RectTransform>()->Portrait().sizeDelta = {680, 560};
  text->sceneObject().GetComponent<engine::RectTransform>()->Portrait().sizeDelta = {600, 320};
  text->portraitFontSize = 30;
  auto* out = UiFactory::MakeButton("OutButton", card, {0.5f, 0}, {240, 72}, {0, 60}, "知道了");
  details->SetActive(false);
  auto* general = holder->AddComponent<GeneralUI>();
  general->InButton = inButton;
  general->OutButton = out;
  general->Details = details;
  return general;
}

// The sound and music switches share the grid's last free cell, half of it each.
void AddSoundSwitches(engine::SceneObject* page) {
  const float y = kContentTop - kRowStep * 2;
  const float half = (kItem.x - 10) / 2;
  const float x0 = 15 + half / 2;  // column 1 starts 15 right of the centre
  struct Row {
    const char* name;
    SoundSwitch::Kind kind;
    float x;
  };
  for (const Row& r : {Row{"SoundSwitch", SoundSwitch::Kind::Sound, x0}, Row{"MusicSwitch", SoundSwitch::Kind::Music, x0 + half + 10}}) {
    auto* b = UiFactory::MakeButton(r.name, page, {0.5f, 1}, {half, kItem.y}, {r.x, y}, SoundSwitch::Caption(page->world(), r.kind), UiFactory::Ink(),
                                    UiFactory::White(), 26);
    b->sceneObject().AddComponent<SoundSwitch>()->kind = r.kind;
  }
}

// A "设置" button that toggles the settings panel, as the scene wires such buttons.
engine::Button* Gear(engine::SceneObject* parent, Vec2 anchor, Vec2 position, PanelSetting* setting) {
  auto* gear = UiFactory::MakeButton("SettingGear", parent, anchor, {120, 60}, position, "设置",
                                     UiColor{0.1f, 0.1f, 0.1f, 0.55f}, UiFactory::White(), 26);
  // Captures a handle instead of the raw pointer, so a click after the panel has been destroyed
  // does nothing.
  gear->AddClickListener([panel = engine::Handle<PanelSetting>(setting)] {
    if (auto* p = panel.get()) p->StaticHideOrShow(&p->sceneObject());
  });
  return gear;
}

}  // namespace

SettingsPanels SettingsPanels::Build(engine::SceneObject* canvas, const SettingsWebPages& webPages,
                                     const GamePanels* game) {
  SettingsPanels s;
  auto* root = UiFactory::Element("PanelSetting", canvas);
  UiFactory::AddDim(root);
  auto* card = UiFactory::Placed("Card", root, {0.5f, 0.5f}, kCard, {0, kCardLift});
  card->GetComponent<engine::RectTransform>()->Portrait().sizeDelta = {kPortraitCardWidth, kCard.y};
  UiFactory::AddImage(card, UiFactory::Card());
  Text(card, "Title", {0.5f, 1}, {kCard.x, 70}, {0, -45}, "设置", 40, UiFactory::Ink());

  auto* setting = root->AddComponent<PanelSetting>();
  setting->webPages = webPages;
  setting->OutButton =
      UiFactory::MakeButton("OutButton", card, {1, 1}, {120, 60}, {-80, -45}, "关闭", UiFactory::Quiet());

  // The game-settings page: the agreements and the personal information are one tap in.
  auto* gamePage = Page(card, "GameSettingPanel", "游戏设置");
  auto* howToPlay = Item(gamePage, "HowToPlay", 0, 0, "玩法说明");
  setting->PrivateButton = Item(gamePage, "PrivateButton", 1, 0, "隐私设置", UiFactory::Ink());
  setting->PrivacyAgreement = Item(gamePage, "PrivacyAgreement", 0, 1, "隐私协议");
  setting->UserAgreement = Item(gamePage, "UserAgreement", 1, 1, "用户协议");
  setting->PersonalDetails = Item(gamePage, "PersonalDetails", 0, 2, "个人信息");
  AddSoundSwitches(gamePage);
  Text(gamePage, "Note", {0.5f, 0}, {kCard.x - 80, 40}, {0, 40}, "本游戏不保存任何数据，关闭后成绩不会保留。", 20,
       UiFactory::Quiet())
      ->portraitFontSize = 24;
  setting->GameSetting = gamePage;

  // The privacy-settings page: the privacy view with the three web pages.
  auto* privatePage = Page(card, "GamePrivateSettingPanel", "隐私设置");
  auto* view = UiFactory::Element("GamePrivarySetting", privatePage);
  setting->SystemPrivileges = Item(view, "SystemPrivileges", 0, 0, "系统权限说明");
  setting->PersonalList = Item(view, "PersonalList", 1, 0, "个人信息收集清单");
  setting->SDKList = Item(view, "SDKList", 0, 1, "第三方SDK清单");
  Text(view, "Note", {0.5f, 1}, {kCard.x - 80, 40}, {0, kContentTop - 2 * kRowStep}, "以上页面将在浏览器中打开", 20,
       UiFactory::Quiet())
      ->portraitFontSize = 24;
  setting->GamePrivarySetting = view;
  setting->SettingButton =
      UiFactory::MakeButton("SettingButton", privatePage, {0.5f, 0}, {220, 66}, {0, 55}, "返回", UiFactory::Quiet());
  privatePage->SetActive(false);

  s.info = BuildPersonalPage(card, s.infoBack);
  auto* personalPage = &s.info->sceneObject();
  s.infoBack->AddClickListener([panel = engine::Handle<PanelSetting>(setting),
                                page = engine::Handle<engine::SceneObject>(personalPage)] {
    if (auto* p = panel.get()) p->StaticHideOrShow(page.get());
  });
  setting->SetPages(gamePage, privatePage, personalPage);
  s.setting = setting;

  s.general = BuildDetails(canvas, howToPlay);

  if (game) {
    if (game->start) s.startGear = Gear(&game->start->sceneObject(), {1, 1}, {-90, -55}, setting);
    if (game->pause)
      if (auto* pauseCard = game->pause->sceneObject().FindChild("Card"))
        s.pauseGear = Gear(pauseCard, {1, 1}, {-80, -45}, setting);
  }
  return s;
}
