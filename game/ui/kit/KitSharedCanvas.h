#pragma once
// The kit's shared overlay canvas: one per world, made on first use, above the game's
// own screens, surviving scene loads (the kit is not part of a scene).
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace kit {

class KitSharedCanvas {
 public:
  static constexpr const char* kName = "KitSharedCanvas";
  // Above the game's panels and the kit's text pages.
  static constexpr int kSortingOrder = 1100;

  static engine::SceneObject* Get(engine::World& world);
};

}  // namespace kit
