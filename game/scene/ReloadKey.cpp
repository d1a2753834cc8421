/*
 * Polls the key through the Input service on every update.
 */
#include "game/scene/ReloadKey.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

void ReloadKey::OnUpdate() {
  if (world().Service<engine::Input>().KeyDown(engine::Key::R)) world().ReloadScene();
}
