#pragma once
#include <cstdint>

// A shopper's movement: it drives the walking animation and tells whether the shopper
// was already stopped at the end of play.
enum class PlayerEnum : std::int32_t { Walk = 0, Stay = 1 };
