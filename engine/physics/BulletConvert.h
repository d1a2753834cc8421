#pragma once
// The one place where GLM and Bullet types meet. Include it only from .cpp files.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"

namespace engine::bt {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// GLM stores [x, y, z, w] but constructs (w, x, y, z).
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}
inline Vec3 Position(const btTransform& t) { return ToVec3(t.getOrigin()); }
inline Quat Rotation(const btTransform& t) { return glm::normalize(ToQuat(t.getRotation())); }

}  // namespace engine::bt
