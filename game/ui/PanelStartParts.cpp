#include "game/ui/PanelStartParts.h"

#include "engine/anim/AnimationController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModal.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/UiFactory.h"

using engine::UiColor;
using engine::UiHorizontalAlign;
using engine::Vec3;
using Velmora::Orvel::Scripts::PanelStart;

namespace {

engine::RectTransform::Placement& PortraitOf(engine::TextLabel* label) {
  return label->sceneObject().GetComponent<engine::RectTransform>()->Portrait();
}

AgeNotice* BuildAge(engine::SceneObject* start) {
  auto* age = UiFactory::Placed("Age", start, {0.5f, 0.5f}, {520, 230}, {0, 30});
  UiFactory::AddImage(age, UiFactory::Card());
  age->AddComponent<engine::UiModal>();
  UiFactory::Caption(age, "Title", {0.5f, 1}, {520, 50}, {0, -38}, "适龄提示", 32, UiFactory::Accent());
  UiFactory::Caption(age, "Text", {0.5f, 0.5f}, {460, 70}, {0, 8},
                     "本游戏适合 8 周岁以上玩家。\n请合理安排游戏时间，注意休息。", 22, UiFactory::Ink())
      ->portraitFontSize = 24;
  auto* close = UiFactory::MakeButton("Close", age, {0.5f, 0}, {180, 56}, {0, 40}, "知道了");
  // Upright, the canvas is drawn smaller: a taller card with a button for a thumb.
  age->GetComponent<engine::RectTransform>()->Portrait().sizeDelta = {560, 280};
  auto& closeUpright = close->sceneObject().GetComponent<engine::RectTransform>()->Portrait();
  closeUpright.sizeDelta = {220, 72};
  closeUpright.anchoredPosition = {0, 50};
  auto* notice = age->AddComponent<AgeNotice>();
  notice->closeButton = close;
  // Pops in once when the start screen opens.
  auto* anim = age->AddComponent<engine::AnimationController>();
  anim->clip.AddScale(0, Vec3{0.85f, 0.85f, 1}).AddScale(0.25f, Vec3{1, 1, 1});
  anim->loopClip = false;
  return notice;
}

// The personal-information card opens on request, from a small button in the corner
// across from the settings (clear of the title on a narrow screen), as a card in the
// middle. The page behind it keeps asking the kit all the same (the start screen's drag
// depends on the answer), so it sits on a holder that stays up.
PersonalInformationQuery* BuildInfoCard(engine::SceneObject* start) {
  auto* holder = UiFactory::Element("PersonalInformation", start);
  auto* info = holder->AddComponent<PersonalInformationQuery>();
  auto* card = UiFactory::Placed("Card", holder, {0.5f, 0.5f}, {520, 300}, {0, 40});
  // Upright, the canvas is drawn smaller: wider and larger, the device ID still on one line.
  card->GetComponent<engine::RectTransform>()->Portrait().sizeDelta = {680, 340};
  UiFactory::AddImage(card, UiFactory::Card());
  card->AddComponent<engine::UiModal>();
  UiFactory::Caption(card, "Header", {0.5f, 1}, {480, 50}, {0, -38}, "个人信息", 30, UiFactory::Ink());
  const char* names[] = {"设备ID：", "实名状态：", "下载渠道：", "版本号："};
  engine::Handle<engine::TextLabel>* fields[] = {&info->UserDID, &info->RealNameState, &info->DownloadTheChannels,
                                                 &info->VersionNumber};
  for (int i = 0; i < 4; ++i) {
    const float y = -90 - 36.0f * static_cast<float>(i);
    const float uprightY = -95 - 44.0f * static_cast<float>(i);
    auto* name = UiFactory::Caption(card, "Name", {0.5f, 1}, {120, 32}, {-170, y}, names[i], 20, UiFactory::Quiet(),
                                    UiHorizontalAlign::Right);
    name->portraitFontSize = 24;
    PortraitOf(name).sizeDelta = {150, 40};
    PortraitOf(name).anchoredPosition = {-245, uprightY};
    auto* value = UiFactory::Caption(card, "Value", {0.5f, 1}, {330, 32}, {65, y}, "", 18, UiFactory::Ink(),
                                     UiHorizontalAlign::Left);
    value->portraitFontSize = 21;
    PortraitOf(value).sizeDelta = {460, 40};
    PortraitOf(value).anchoredPosition = {90, uprightY};
    *fields[i] = value;
  }
  info->DownloadTheChannels->text = PanelStartParts::kChannel;
  auto* close = UiFactory::MakeButton("Close", card, {0.5f, 0}, {180, 56}, {0, 40}, "关闭", UiFactory::Quiet());
  auto& closeUpright = close->sceneObject().GetComponent<engine::RectTransform>()->Portrait();
  closeUpright.sizeDelta = {220, 72};
  closeUpright.anchoredPosition = {0, 50};
  auto toggle = [c = engine::Handle<engine::SceneObject>(card)] {
    if (auto* o = c.get()) o->SetActive(!o->activeSelf());
  };
  close->AddClickListener(toggle);
  UiFactory::MakeButton("InfoButton", start, {0, 1}, {150, 60}, {95, -55}, "个人信息",
                        UiColor{0.1f, 0.1f, 0.1f, 0.55f}, UiFactory::White(), 24)
      ->AddClickListener(toggle);
  card->SetActive(false);
  return info;
}

}  // namespace

PanelStartParts PanelStartParts::Build(engine::SceneObject* canvas, MainCanvas* main) {
  auto* start = UiFactory::Element("PanelStart", canvas);
  auto* panel = start->AddComponent<PanelStart>();
  panel->main = main;
  UiFactory::AddImage(start, UiColor{0.05f, 0.08f, 0.12f, 0.45f});  // takes the drags over the screen
  auto* title = UiFactory::Caption(start, "Title", {0.5f, 1}, {700, 100}, {0, -90}, "超市推车大作战", 72, UiFactory::White());
  auto* subtitle = UiFactory::Caption(start, "Subtitle", {0.5f, 1}, {700, 44}, {0, -160}, "60 秒装满购物车，再把商品装上卡车！", 26,
                                      UiFactory::White());
  // Upright, the corner buttons take the top row: the title goes below them.
  PortraitOf(title).anchoredPosition = {0, -165};
  PortraitOf(subtitle).anchoredPosition = {0, -240};
  subtitle->portraitFontSize = 28;
  // Above the bottom strip where toasts show.
  panel->ButtonStart = UiFactory::MakeButton("ButtonStart", start, {0.5f, 0}, {300, 96}, {0, 220}, "开始游戏",
                                             UiFactory::Accent(), UiFactory::White(), 40);
  auto* hint = UiFactory::Caption(start, "Hint", {0.5f, 0}, {700, 32}, {0, 40}, "已实名的玩家也可以直接在屏幕上滑动开始", 20,
                                  UiColor{1, 1, 1, 0.75f});
  // Upright, clear of the joystick's hint in the bottom-left corner.
  PortraitOf(hint).anchoredPosition = {0, 125};
  hint->portraitFontSize = 24;
  PanelStartParts parts;
  parts.panel = panel;
  parts.startButton = panel->ButtonStart;
  parts.age = BuildAge(start);
  parts.info = BuildInfoCard(start);  // over the notice when opened
  panel->Age = &parts.age->sceneObject();
  return parts;
}
