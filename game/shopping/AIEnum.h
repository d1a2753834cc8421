#pragma once
#include <cstdint>

// The two modes of a computer shopper: following a waypoint group, or wandering.
enum class AIEnum : std::int32_t { Search = 0, RandomWalk = 1 };
