/*
 * Copies the main canvas's countdown into the label on each update and starts the warning once the
 * time drops below the threshold. The pulse comes from an animation controller on the label's own
 * object, switched off at the first frame and on again by the warning. Without a main canvas the
 * label stays as it is.
 */
#include "game/ui/PanelPlaying.h"

#include <cmath>

#include "engine/anim/AnimationController.h"
#include "game/ui/PanelController.h"
#include "game/ui/WhileAlive.h"

namespace Velmora::Orvel::Scripts {

namespace {
// Null when the label is gone or its object has no controller; callers then go without the pulse.
engine::AnimationController* WarningAnimation(const engine::Handle<engine::TextLabel>& label) {
  auto* l = label.get();
  return l ? l->sceneObject().GetComponent<engine::AnimationController>() : nullptr;
}
}  // namespace

std::string PanelPlaying::CountDownText(float seconds) {
  // Halves round away from zero; a time just below zero reads 0, not -0.
  return std::to_string(std::lround(seconds));
}

void PanelPlaying::OnFirstFrame() {
  if (auto* anim = WarningAnimation(txt_countDown)) anim->SetEnabled(false);
  if (auto* button = btn_pause.get()) button->AddClickListener(WhileAlive<&PanelPlaying::OnClickPause>(this));
}

void PanelPlaying::OnUpdate() {
  auto* m = main.get();
  if (!m) return;
  const float t = m->CountDownTime;
  // The threshold sits where the rounded text changes: 5.5 still reads 6, while 5.4 reads 5 and
  // starts the warning. The flag keeps later updates from starting it again.
  if (t < kWarnBelow && !isCountDownAnimWork) {
    isCountDownAnimWork = true;
    StartCountDownAnim();
  }
  if (auto* label = txt_countDown.get()) label->text = CountDownText(t);
}

void PanelPlaying::StartCountDownAnim() {
  if (auto* label = txt_countDown.get()) label->color = WarningColor();
  if (auto* anim = WarningAnimation(txt_countDown)) anim->SetEnabled(true);
}

void PanelPlaying::OnClickPause() {
  if (auto* panels = PanelController::instance(world())) panels->Show(Panel::Pause, true);
}

void PanelPlaying::AfterHide() {
  if (auto* panels = PanelController::instance(world())) panels->Hide(Panel::Joy);
}

}  // namespace Velmora::Orvel::Scripts
