/*
 * Counts scaled frame time and, once a period is full, flips the target's direction and refreshes
 * the label.
 */
#include "game/scene/PushFlipper.h"

#include "engine/core/World.h"

void PushFlipper::OnFirstFrame() { Show(); }

void PushFlipper::OnUpdate() {
  elapsed_ += world().clock().deltaTime();
  if (elapsed_ < period) return;
  // The remainder is kept so turns do not drift: 1.65 leaves 0.05.
  elapsed_ -= period;
  if (auto* push = target.get()) push->toward = push->toward == Toward::Down ? Toward::Up : Toward::Down;
  Show();
}

void PushFlipper::Show() {
  auto* push = target.get();
  if (auto* l = label.get(); l && push) l->text = push->toward == Toward::Down ? "向下" : "向上";
}
