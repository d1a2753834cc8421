/*
 * Rotation, angle and interpolation helpers over glm, taking and returning degrees while the
 * trigonometry runs in radians. Quaternion blends go the short way round, and degenerate input
 * such as zero-length vectors mostly gets a fixed answer instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Quat QuatIdentity() { return Quat(1, 0, 0, 0); }

Quat EulerToQuat(const Vec3& d) {
  const Vec3 r = glm::radians(d);
  // Rotates about Z first, then X, then Y; QuatToEuler must extract in this same order to undo it.
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

Vec3 QuatToEuler(const Quat& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    // Rounding noise just below zero would otherwise read as nearly a full turn: -0.0001 becomes
    // 359.9999, then 0.
    if (deg >= 359.9995f) deg = 0;
    return deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length2(forward) < 1e-12f) return QuatIdentity();
  const Vec3 f = glm::normalize(forward);
  Vec3 u = up;
  // An up that is zero or parallel to forward gives no right axis, so another is chosen: kUp, or
  // -Z when forward is itself nearly vertical.
  if (glm::length2(glm::cross(u, f)) < 1e-10f) u = std::abs(f.y) < 0.99f ? kUp : Vec3(0, 0, -1);
  const Vec3 r = glm::normalize(glm::cross(u, f));
  const Vec3 realUp = glm::cross(f, r);
  glm::mat3 m(r, realUp, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

float AngleBetween(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-12f || lb < 1e-12f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = AngleBetween(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and 30 allowed, t is 1/3; a larger allowance stops at the target.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxDistance) {
  const Vec3 d = to - from;
  const float len = glm::length(d);
  // Ends exactly on the target instead of overshooting, and avoids dividing by a vanishing length.
  if (len <= maxDistance || len < 1e-9f) return to;
  return from + d / len * maxDistance;
}

float MoveTowards(float from, float to, float maxDelta) {
  if (std::abs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return glm::mix(a, b, Clamp01(t)); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Quat Slerp(const Quat& a, const Quat& b, float t) {
  // Negating b keeps its rotation but picks the shorter arc.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  if (t >= 1) return glm::normalize(bb);  // the ends, without the trigonometry
  if (t <= 0) return glm::normalize(a);
  return glm::normalize(glm::slerp(a, bb, t));
}

// Blends the components linearly and renormalizes, which needs no trigonometry but does not turn
// at an even speed as Slerp does.
Quat Nlerp(const Quat& a, const Quat& b, float t) {
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  t = Clamp01(t);
  return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                             a.z + (bb.z - a.z) * t));
}

float DeltaAngle(float from, float to) {
  // The result lies in (-180, 180]: from 350 to 10 the difference is -340, which becomes 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace engine
