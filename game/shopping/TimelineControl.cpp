/*
 * Checks the truck's key first, so it wins over the camera's even when the truck's handle is
 * empty.
 */
#include "game/shopping/TimelineControl.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

void TimelineControl::OnUpdate() {
  const auto& input = world().Service<engine::Input>();
  if (input.KeyDown(engine::Key::Alpha2)) {
    if (auto* truck = TruckPlayableTrack.get()) truck->Play();
  } else if (input.KeyDown(engine::Key::Alpha1)) {
    if (auto* camera = CameraPlayableTrack.get()) camera->Play();
  }
}
