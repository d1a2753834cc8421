/*
 * Turns a box collider into a centre, three unit axes and half extents in world space, and tests
 * two such boxes for overlap. Simulated starts from Of and moves that result from the object's
 * pose to the body's, so both give boxes that Overlaps can compare.
 */
#include "app/record/BoxOverlap.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

OrientedBox OrientedBox::Of(const engine::BoxCollider& box) {
  const auto& tr = box.transform();
  OrientedBox out;
  out.centre = tr.TransformPoint(box.center);
  const engine::Quat r = tr.rotation();
  out.axes = {r * engine::kRight, r * engine::kUp, r * engine::kForward};
  // A mirrored object has a negative scale; half extents must not be negative.
  out.half = glm::abs(box.size.value() * tr.lossyScale()) * 0.5f;
  return out;
}

OrientedBox OrientedBox::Simulated(const engine::BoxCollider& box) {
  OrientedBox out = Of(box);
  const engine::RigidBody* body = box.attachedRigidBody();
  if (!body || !body->simulated()) return out;
  // The box's pose within its body's object stays; the object's pose is the body's.
  const auto& own = body->transform();
  const engine::Quat toBody = glm::inverse(own.rotation());
  // Takes the centre back into the object's frame by rotation and position only; the lengths
  // already hold the scale, so the half extents stay as Of set them.
  const engine::Vec3 centre = toBody * (out.centre - own.position());
  const engine::Quat turn = body->rotation() * toBody;
  out.centre = body->position() + body->rotation() * centre;
  for (auto& axis : out.axes) axis = turn * axis;
  return out;
}

bool OrientedBox::Overlaps(const OrientedBox& b) const {
  const OrientedBox& a = *this;
  const engine::Vec3 d = b.centre - a.centre;
  // Separated along `axis` when the centres lie farther apart than the boxes reach.
  auto separated = [&](const engine::Vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-6f) return false;  // parallel edges: the face axes decide
    const engine::Vec3 n = axis / len;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::fabs(glm::dot(a.axes[i], n));
      rb += b.half[i] * std::fabs(glm::dot(b.axes[i], n));
    }
    // Two boxes of half extent 0.5 with centres 1 apart along x give 1 >= 0.5 + 0.5: they touch,
    // and count as separated.
    return std::fabs(glm::dot(d, n)) >= ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(a.axes[i]) || separated(b.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
  return true;
}
