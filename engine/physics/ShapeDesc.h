#pragma once
// What a collider asks the simulation for, in the collider's own (unscaled) units.
#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};   // box: full size
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule: full height, caps included
  int axis = 1;         // capsule: 0 = x, 1 = y, 2 = z

  bool operator==(const ShapeDesc&) const = default;
};

}  // namespace engine
