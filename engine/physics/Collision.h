#pragma once
// What a component learns when its object starts touching another.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

struct Collision {
  Handle<SceneObject> sceneObject;  // the other collider's object
  Handle<Collider> collider;        // the other collider
  Handle<RigidBody> rigidBody;      // the other collider's body; empty when it is static
  Vec3 point{0, 0, 0};              // a contact point in world space
  Vec3 normal{0, 1, 0};             // points from the other object towards this one
  Vec3 relativeVelocity{0, 0, 0};   // this side's velocity minus the other's, at contact
};

}  // namespace engine
