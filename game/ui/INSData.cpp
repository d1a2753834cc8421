#include "game/ui/INSData.h"

#include "engine/core/WorldStatic.h"

bool& INSData::isFirstInit() {
  // Kept by the world: it outlives scene loads, and another world starts afresh.
  static engine::WorldStatic<bool> first{true};
  return first.value();
}
