#pragma once
// Vector and rotation helpers on GLM. y is up, +z is forward, +x is right.
// Euler angles are in degrees and mean: rotation = Ry(y) * Rx(x) * Rz(z)
// (roll about z first, then pitch about x, then yaw about y), used everywhere.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

// A half-line; `direction` is unit length.
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

Quat QuatIdentity();
Quat EulerToQuat(const Vec3& degrees);
// Angles in [0, 360).
Vec3 QuatToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
float AngleBetween(const Quat& a, const Quat& b);  // degrees
float AngleBetween(const Vec3& a, const Vec3& b);  // degrees
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance);
float MoveTowards(float from, float to, float maxDelta);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
float Lerp(float a, float b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Nlerp(const Quat& a, const Quat& b, float t);
float Clamp01(float v);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float from, float to);

}  // namespace engine
