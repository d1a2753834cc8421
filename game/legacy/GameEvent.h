#pragma once
// The keys of the older notification centre (EventStruct). Only the three touch events
// are raised, by InputEventManager; the others are kept for listeners that name them.
#include <cstdint>

enum class GameEvent : std::int32_t {
  KILL_ENEMY = 0,
  TOUCH_DOWN_JOY = 1,
  TOUCH_UP_JOY = 2,
  TOUCH_DOWN = 3,
  TOUCH_UP = 4,
  TOUCH_MOVE = 5,
  UPDATE_ITEM = 6,
  UPDATE_LEVEL = 7,
  UPDATE_NORMAL_LEVEL_SCHEDULE = 8,
  UPDATE_TASK_LEVEL_SCHEDULE = 9,
  UPDATE_CHALLENGE_LEVEL_SCHEDULE = 10,
  UPDATE_RANKLIST_LEVEL_SCHEDULE = 11,
  UPDATE_LEVEL_BONE = 12,
  SKIN_BUY = 13,
  SKIN_USE = 14,
};

// The name as written above ("TOUCH_DOWN"); the number for a value outside the list.
const char* ToString(GameEvent event);
