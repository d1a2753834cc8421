#pragma once
// The end panel: opens with the final score when it arrives through the event hub and
// offers a new game.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/MainCanvas.h"
#include "game/framework/EventMessage.h"
#include "game/ui/BaseUiPanel.h"
#include "game/framework/Panel.h"

namespace Velmora::Orvel::Scripts {

class PanelEnd : public BaseUiPanel<Panel> {
  ENGINE_COMPONENT(PanelEnd)
 public:
  // Set by the scene.
  engine::Handle<engine::TextLabel> Score;
  engine::Handle<engine::Button> Continue;
  engine::Handle<engine::Button> Restart;
  engine::Handle<MainCanvas> main;

  Panel type() const override { return Panel::End; }
  void OnClickRestart();

  // The text form of a message's data: numbers in decimal, texts as they are, empty for
  // no data (and, with a warning, for data of any other type).
  static std::string DataText(const EventMessagePtr& message);

  // Must run at scene load, while the panel is still active: the listener opens it later.
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void AddScore(const EventMessagePtr& obj);
};

}  // namespace Velmora::Orvel::Scripts
