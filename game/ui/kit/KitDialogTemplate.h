#pragma once
// The kit's dialog template: a dimmed screen with a card, a title and the two buttons,
// carrying a Dialog. Made on first use in a world, and again after a scene load has
// dropped it with the scene's templates.
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace kit {

class KitDialogTemplate {
 public:
  static engine::SceneObject* Get(engine::World& world);
};

}  // namespace kit
