#pragma once
// Internal to engine/physics: Bullet shapes for collider descriptions, and point tests
// that queries use to skip colliders containing a ray's origin.
#include <memory>

#include "engine/physics/ShapeDesc.h"

class btCollisionShape;

namespace engine::detail {

// The shape in the collider's frame (centre excluded), sized by the object's scale.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, const Vec3& scale);
// Whether a point given in the collider's frame (centre applied) lies inside the shape.
bool ShapeContains(const ShapeDesc& desc, const Vec3& scale, const Vec3& localPoint);

}  // namespace engine::detail
