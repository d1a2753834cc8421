#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0.0f;
  Handle<Collider> collider;
  Handle<RigidBody> rigidBody;  // empty for a static collider
};

}  // namespace engine
