/*
 * Turns an event into text, from a table for listed values and through a per-thread buffer for
 * others.
 */
#include "game/legacy/GameEvent.h"

#include <array>
#include <cstdio>

namespace {
// Indexed by the enum's value, so order and count must follow GameEvent.
constexpr std::array<const char*, 15> kNames = {
    "KILL_ENEMY",
    "TOUCH_DOWN_JOY",
    "TOUCH_UP_JOY",
    "TOUCH_DOWN",
    "TOUCH_UP",
    "TOUCH_MOVE",
    "UPDATE_ITEM",
    "UPDATE_LEVEL",
    "UPDATE_NORMAL_LEVEL_SCHEDULE",
    "UPDATE_TASK_LEVEL_SCHEDULE",
    "UPDATE_CHALLENGE_LEVEL_SCHEDULE",
    "UPDATE_RANKLIST_LEVEL_SCHEDULE",
    "UPDATE_LEVEL_BONE",
    "SKIN_BUY",
    "SKIN_USE",
};
// Texts for values outside the list, kept alive for the returned pointer.
thread_local std::array<char, 16> gNumber{};
}  // namespace

const char* ToString(GameEvent event) {
  const auto i = static_cast<std::int32_t>(event);
  // The sign is tested before the cast, which would turn a negative value into a huge index.
  if (i >= 0 && static_cast<std::size_t>(i) < kNames.size()) return kNames[static_cast<std::size_t>(i)];
  std::snprintf(gNumber.data(), gNumber.size(), "%d", i);
  // The next unlisted value on this thread overwrites this text.
  return gNumber.data();
}
