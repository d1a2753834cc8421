#pragma once
// What a collider asks the simulation for, in the collider's own (unscaled) units.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

// Small, as every step compares one per collider.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  std::uint8_t axis = 1;  // capsule: 0 = x, 1 = y, 2 = z
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};   // box: full size
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule: full height, caps included

  bool operator==(const ShapeDesc&) const = default;
};

}  // namespace engine
