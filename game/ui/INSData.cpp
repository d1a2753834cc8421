#include "game/ui/INSData.h"

#include "engine/core/WorldStatic.h"

namespace {
// Kept by the world: it outlives scene loads, and another world starts afresh.
engine::WorldStatic<bool> first{true};
}  // namespace

bool& INSData::isFirstInit(engine::World& world) { return first.In(world); }
bool& INSData::isFirstInit() { return first.value(); }
