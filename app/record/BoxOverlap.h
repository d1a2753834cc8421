#pragma once
// Whether two oriented boxes overlap, by the separating-axis test: the app's own check of
// what the physics engine reports, so it shares nothing with it. Touching boxes do not
// overlap.
#include <array>

#include "engine/core/Math.h"

namespace engine {
class BoxCollider;
}

struct OrientedBox {
  engine::Vec3 centre{0, 0, 0};
  std::array<engine::Vec3, 3> axes{engine::Vec3{1, 0, 0}, engine::Vec3{0, 1, 0}, engine::Vec3{0, 0, 1}};  // unit
  engine::Vec3 half{0, 0, 0};  // half extents along the axes

  // Where a box collider is in the world: its centre and size through its object's
  // transform (scale included).
  static OrientedBox Of(const engine::BoxCollider& box);
  // The same box where the simulation has it: a body drawn between two steps (interpolated)
  // shows a pose up to one step behind the one its colliders are tested at.
  static OrientedBox Simulated(const engine::BoxCollider& box);
  bool Overlaps(const OrientedBox& other) const;
};
