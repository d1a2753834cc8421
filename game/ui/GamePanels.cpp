#include "game/ui/GamePanels.h"

#include "engine/anim/AnimationController.h"
#include "engine/ui/Joystick.h"
#include "game/ui/UiFactory.h"

using engine::UiColor;
using engine::UiHorizontalAlign;
using engine::UiVerticalAlign;
using engine::Vec2;
using engine::Vec3;
using namespace Velmora::Orvel::Scripts;

namespace {

// A panel fills the canvas; its own object is what the controller shows and hides.
engine::SceneObject* PanelObject(const char* name, engine::SceneObject* canvas) {
  return UiFactory::Element(name, canvas);
}

engine::TextLabel* Caption(engine::SceneObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos,
                           const std::string& text, float fontSize, UiColor color,
                           UiHorizontalAlign h = UiHorizontalAlign::Center) {
  return UiFactory::AddLabel(UiFactory::Placed(name, parent, anchor, size, pos), text, fontSize, color, h);
}

// A titled card on a dimmed screen, a little above the middle: toasts show near the
// bottom of the screen and must not cover its buttons.
constexpr float kCardLift = 40;
engine::SceneObject* ModalCard(engine::SceneObject* panel, Vec2 size, const char* title) {
  UiFactory::AddImage(panel, UiFactory::Dim());
  auto* card = UiFactory::Placed("Card", panel, {0.5f, 0.5f}, size, {0, kCardLift});
  UiFactory::AddImage(card, UiFactory::Card());
  Caption(card, "Title", {0.5f, 1}, {size.x, 80}, {0, -55}, title, 44, UiFactory::Ink());
  return card;
}

AgeNotice* BuildAge(engine::SceneObject* start) {
  auto* age = UiFactory::Placed("Age", start, {0.5f, 0.5f}, {520, 230}, {0, 30});
  UiFactory::AddImage(age, UiFactory::Card());
  Caption(age, "Title", {0.5f, 1}, {520, 50}, {0, -38}, "适龄提示", 32, UiFactory::Accent());
  Caption(age, "Text", {0.5f, 0.5f}, {460, 70}, {0, 8}, "本游戏适合 8 周岁以上玩家。请合理安排游戏时间，注意休息。", 22,
          UiFactory::Ink());
  auto* close = UiFactory::MakeButton("Close", age, {0.5f, 0}, {180, 56}, {0, 40}, "知道了");
  auto* notice = age->AddComponent<AgeNotice>();
  notice->closeButton = close;
  // Pops in once when the start screen opens.
  auto* anim = age->AddComponent<engine::AnimationController>();
  anim->clip.AddScale(0, Vec3{0.85f, 0.85f, 1}).AddScale(0.25f, Vec3{1, 1, 1});
  anim->loopClip = false;
  return notice;
}

PersonalInformationQuery* BuildInfoCard(engine::SceneObject* start) {
  auto* card = UiFactory::Element("PersonalInformation", start);
  card->GetComponent<engine::RectTransform>()->Place({0, 1}, {380, 184}, {16, -16}, {0, 1});
  UiFactory::AddImage(card, UiColor{1, 1, 1, 0.9f}, false);
  Caption(card, "Header", {0, 1}, {350, 36}, {191, -26}, "个人信息", 22, UiFactory::Ink(), UiHorizontalAlign::Left);
  auto* info = card->AddComponent<PersonalInformationQuery>();
  const char* names[] = {"设备ID：", "实名状态：", "下载渠道：", "版本号："};
  engine::Handle<engine::TextLabel>* fields[] = {&info->UserDID, &info->RealNameState, &info->DownloadTheChannels,
                                                 &info->VersionNumber};
  for (int i = 0; i < 4; ++i) {
    const float y = -64 - 32.0f * static_cast<float>(i);
    Caption(card, "Name", {0, 1}, {90, 28}, {61, y}, names[i], 16, UiFactory::Quiet(), UiHorizontalAlign::Left);
    *fields[i] = Caption(card, "Value", {0, 1}, {270, 28}, {241, y}, "", 16, UiFactory::Ink(), UiHorizontalAlign::Left);
  }
  info->DownloadTheChannels->text = GamePanels::kChannel;
  return info;
}

}  // namespace

GamePanels GamePanels::Build(engine::SceneObject* canvas, MainCanvas* main) {
  GamePanels p;

  // The kit starts with the scene, whichever panel is shown.
  auto* sdk = UiFactory::Placed("SDKTest", canvas, {1, 0}, {420, 26}, {-220, 18});
  p.sdk = sdk->AddComponent<SDKTest>();
  p.sdk->DID = UiFactory::AddLabel(sdk, "", 14, UiColor{1, 1, 1, 0.6f}, UiHorizontalAlign::Right);

  // Drawn in this order: the joystick area over the start screen, so that a drag that
  // begins there is the joystick's; pause and end over everything.
  auto* playing = PanelObject("PanelPlaying", canvas);
  p.playing = playing->AddComponent<PanelPlaying>();
  p.playing->main = main;
  auto* clock = UiFactory::Placed("CountDown", playing, {0.5f, 1}, {200, 112}, {0, -72});
  UiFactory::AddImage(clock, UiColor{0, 0, 0, 0.45f}, false);
  Caption(clock, "Caption", {0.5f, 1}, {200, 28}, {0, -16}, "剩余时间", 18, UiColor{1, 1, 1, 0.8f});
  auto* countDown = UiFactory::Placed("Text", clock, {0.5f, 0.5f}, {200, 76}, {0, -14});
  p.playing->txt_countDown = UiFactory::AddLabel(countDown, "60", 60, UiFactory::White());
  auto* warn = countDown->AddComponent<engine::AnimationController>();
  warn->clip.AddScale(0, Vec3{1, 1, 1}).AddScale(0.3f, Vec3{1.25f, 1.25f, 1}).AddScale(0.6f, Vec3{1, 1, 1});
  warn->loopClip = true;
  p.playing->btn_pause =
      UiFactory::MakeButton("PauseButton", playing, {1, 1}, {140, 70}, {-100, -60}, "暂停", UiColor{0, 0, 0, 0.45f});

  auto* start = PanelObject("PanelStart", canvas);
  p.start = start->AddComponent<PanelStart>();
  p.start->main = main;
  UiFactory::AddImage(start, UiColor{0.05f, 0.08f, 0.12f, 0.45f});  // takes the drags over the screen
  Caption(start, "Title", {0.5f, 1}, {700, 100}, {0, -90}, "超市推车大作战", 72, UiFactory::White());
  Caption(start, "Subtitle", {0.5f, 1}, {700, 44}, {0, -160}, "60 秒装满购物车，再把商品装上卡车！", 26,
          UiFactory::White());
  // Above the bottom strip where toasts show.
  p.start->ButtonStart = UiFactory::MakeButton("ButtonStart", start, {0.5f, 0}, {300, 96}, {0, 220}, "开始游戏",
                                               UiFactory::Accent(), UiFactory::White(), 40);
  Caption(start, "Hint", {0.5f, 0}, {700, 32}, {0, 40}, "已实名的玩家也可以直接在屏幕上滑动开始", 20,
          UiColor{1, 1, 1, 0.75f});
  p.info = BuildInfoCard(start);
  p.age = BuildAge(start);
  p.start->Age = &p.age->sceneObject();

  auto* joy = PanelObject("PanelJoy", canvas);
  joy->GetComponent<engine::RectTransform>()->anchorMax = {0.28f, 0.65f};  // clear of the Age notice
  p.joy = joy->AddComponent<PanelJoy>();
  UiFactory::AddImage(joy, UiColor{1, 1, 1, 0.06f});  // the touch area
  // Readable over the bright floor and over the dimmed start screen alike.
  auto* hint = UiFactory::Placed("Hint", joy, {0.5f, 0}, {240, 36}, {0, 34});
  UiFactory::AddImage(hint, UiColor{0, 0, 0, 0.35f}, false);
  UiFactory::AddLabel(hint, "按住拖动，推动购物车", 20, UiColor{1, 1, 1, 0.85f});
  auto* ring = UiFactory::Placed("Background", joy, {0.5f, 0.5f}, {220, 220});
  UiFactory::AddImage(ring, UiColor{1, 1, 1, 0.25f}, false);
  auto* knob = UiFactory::Placed("Handle", ring, {0.5f, 0.5f}, {96, 96});
  UiFactory::AddImage(knob, UiColor{1, 1, 1, 0.7f}, false);
  p.joystick = joy->AddComponent<engine::Joystick>();
  p.joystick->background = ring->GetComponent<engine::RectTransform>();
  p.joystick->handle = knob->GetComponent<engine::RectTransform>();

  auto* pause = PanelObject("PanelPause", canvas);
  p.pause = pause->AddComponent<PanelPause>();
  p.pause->main = main;
  auto* pauseCard = ModalCard(pause, {520, 480}, "游戏暂停");
  p.pause->btn_resume = UiFactory::MakeButton("Resume", pauseCard, {0.5f, 0.5f}, {320, 80}, {0, 60}, "继续游戏");
  p.pause->btn_restart = UiFactory::MakeButton("Restart", pauseCard, {0.5f, 0.5f}, {320, 80}, {0, -45}, "重新开始",
                                               UiFactory::Ink());
  p.pause->btn_giveUp = UiFactory::MakeButton("GiveUp", pauseCard, {0.5f, 0.5f}, {320, 80}, {0, -150}, "放弃",
                                              UiFactory::Quiet());

  auto* end = PanelObject("PanelEnd", canvas);
  p.end = end->AddComponent<PanelEnd>();
  p.end->main = main;
  auto* endCard = ModalCard(end, {600, 480}, "本局得分");
  p.end->Score = Caption(endCard, "Score", {0.5f, 0.5f}, {520, 140}, {0, 30}, "", 110, UiFactory::Accent());
  p.end->Continue = UiFactory::MakeButton("Continue", endCard, {0.5f, 0}, {220, 80}, {-130, 70}, "继续");
  p.end->Restart =
      UiFactory::MakeButton("Restart", endCard, {0.5f, 0}, {220, 80}, {130, 70}, "重新开始", UiFactory::Ink());
  return p;
}
