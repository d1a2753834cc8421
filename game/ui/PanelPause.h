#pragma once
// The pause panel. While it is open the game clock runs at a thousandth of its speed.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/BaseUiPanel.h"
#include "game/framework/Panel.h"

namespace Velmora::Orvel::Scripts {

class PanelPause : public BaseUiPanel<Panel> {
  ENGINE_COMPONENT(PanelPause)
 public:
  // Not 0: routines and tweens keep crawling, and nothing divides by a zero frame.
  static constexpr float kPausedTimeScale = 0.001f;

  engine::Handle<engine::Button> btn_resume;
  engine::Handle<engine::Button> btn_restart;
  engine::Handle<engine::Button> btn_giveUp;
  engine::Handle<MainCanvas> main;

  Panel type() const override { return Panel::Pause; }
  void AfterShow() override;
  void BeforeHide() override;

  void OnClickResume();
  void OnClickRestart();
  void OnClickGiveUp();

  void OnFirstFrame() override;
};

}  // namespace Velmora::Orvel::Scripts
