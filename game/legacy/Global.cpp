/*
 * Hands out one settings record per world, shared by its callers.
 */
#include "game/legacy/Global.h"

#include "engine/core/WorldStatic.h"

GlobalValues& Global::Values() {
  static engine::WorldStatic<GlobalValues> values;
  return values.value();
}
