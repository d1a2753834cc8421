/*
 * Hands out references to per-world settings, so a write reaches later readers.
 */
#include "game/legacy/Global.h"

#include "engine/core/WorldStatic.h"

namespace {
engine::WorldStatic<GlobalValues> values;
}

GlobalValues& Global::Values(engine::World& world) { return values.In(world); }
GlobalValues& Global::Values() { return values.value(); }
