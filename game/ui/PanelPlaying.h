#pragma once
// The playing panel: the remaining time, red and pulsing in the last seconds, and the
// pause button.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/BaseUiPanel.h"
#include "game/framework/Panel.h"

namespace Velmora::Orvel::Scripts {

class PanelPlaying : public BaseUiPanel<Panel> {
  ENGINE_COMPONENT(PanelPlaying)
 public:
  static constexpr float kWarnBelow = 5.5f;
  static engine::UiColor WarningColor() { return engine::UiColor::FromBytes(215, 62, 48); }

  engine::Handle<MainCanvas> main;
  engine::Handle<engine::Button> btn_pause;
  // Its object carries the animation controller that plays the warning.
  engine::Handle<engine::TextLabel> txt_countDown;

  Panel type() const override { return Panel::Playing; }
  void AfterHide() override;
  void OnClickPause();

  bool countDownAnimStarted() const { return isCountDownAnimWork; }
  // The remaining time as the panel writes it: rounded to a whole number.
  static std::string CountDownText(float seconds);

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  void StartCountDownAnim();
  bool isCountDownAnimWork = false;
};

}  // namespace Velmora::Orvel::Scripts
