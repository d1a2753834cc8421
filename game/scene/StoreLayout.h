#pragma once
// Where the supermarket's parts stand. The shop floor is x in [-kHalfWidth, kHalfWidth],
// z in [kFrontZ, kBackZ]; the entrance is a gap in the front wall around x = 0, and the
// player starts just inside it, facing the aisles (+z).
#include "engine/core/Math.h"

namespace store {

inline constexpr float kHalfWidth = 22.0f;
inline constexpr float kFrontZ = -20.0f;
inline constexpr float kBackZ = 22.0f;
inline constexpr float kWallHeight = 3.6f;
inline constexpr float kWallThickness = 0.4f;
inline constexpr float kEntranceHalfWidth = 4.0f;
inline const engine::Vec3 kPlayerStart{0, 0, -15};

// Shelves: one face of a gondola or a wall unit.
inline constexpr float kShelfDepth = 1.1f;
inline constexpr float kShelfHeight = 2.2f;
inline constexpr float kShelfRunLength = 9.5f;
// The two runs along z of every gondola, by their centres, and the cross aisle between.
inline constexpr float kRunCentres[2] = {-2.25f, 10.25f};
// Gondola centres along x (each holds two shelves back to back).
inline constexpr float kGondolaX[4] = {-14.5f, -7.0f, 7.0f, 14.5f};
// How far in front of a shelf its trigger volume reaches.
inline constexpr float kVolumeDepth = 2.0f;

}  // namespace store
