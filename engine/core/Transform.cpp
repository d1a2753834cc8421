/*
 * Works out world placement from local values and caches it by change stamp. A read recurses to
 * the root, takes the highest stamp on the way back down, and recomputes a level when that stamp
 * differs from the one its cache was made at. World setters go the other way: they convert through
 * the parent into local values, then call MarkChanged, which outdates the caches and notifies
 * watchers. Even const reads write the caches, and lastStamp_ is shared by every transform.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  if (!parent()) return localRotation_;
  std::uint64_t at;
  return WorldRotation(at);
}

// Returns a reference into this transform and sets `at` to the placement stamp the value belongs
// to. A root hands out its local rotation and leaves rotationAt_ unused, which is why both paths
// test for a parent.
const Quat& Transform::WorldRotation(std::uint64_t& at) const {
  // No transform anywhere has changed since this one was last brought up to date.
  if (rotationCheckedAt_ == lastStamp_) {
    if (!parent()) return at = stamp_, localRotation_;
    at = rotationAt_;
    return worldRotation_;
  }
  rotationCheckedAt_ = lastStamp_;
  const Transform* p = parent();
  if (!p) {
    at = stamp_;
    return localRotation_;
  }
  std::uint64_t parentAt;
  const Quat& above = p->WorldRotation(parentAt);
  at = std::max(stamp_, parentAt);
  // Stamps grow and do not repeat, and a new parent gives a new stamp too, so an equal maximum
  // means nothing on the chain has changed. With own stamp 5 and parent stamp 9, a cache made at 9
  // is still good.
  if (at != rotationAt_) {
    worldRotation_ = glm::normalize(above * localRotation_);
    rotationAt_ = at;
  }
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!parent()) return localScale_;
  std::uint64_t at;
  return WorldScale(at);
}

const Vec3& Transform::WorldScale(std::uint64_t& at) const {
  // As WorldRotation: the product from the root down, redone only when the chain changed.
  if (scaleCheckedAt_ == lastStamp_) {
    if (!parent()) return at = stamp_, localScale_;
    at = scaleAt_;
    return worldScale_;
  }
  scaleCheckedAt_ = lastStamp_;
  const Transform* p = parent();
  if (!p) {
    at = stamp_;
    return localScale_;
  }
  std::uint64_t parentAt;
  const Vec3& above = p->WorldScale(parentAt);
  at = std::max(stamp_, parentAt);
  if (at != scaleAt_) {
    // A plain product per axis that ignores rotation: parent (2, 1, 1) and local (3, 1, 1) give
    // (6, 1, 1).
    worldScale_ = above * localScale_;
    scaleAt_ = at;
  }
  return worldScale_;
}

// Walks the chain without touching the caches: stamps 5 here, 9 on the parent and 2 on the root
// give 9.
std::uint64_t Transform::placementStamp() const {
  std::uint64_t stamp = stamp_;
  for (const SceneObject* o = owner_->parent(); o; o = o->parent()) stamp = std::max(stamp, o->transform().stamp_);
  return stamp;
}

void Transform::AddWatch() {
  for (SceneObject* o = owner_; o; o = o->parent()) ++o->transform().watchedBelow_;
}

// Pair each call with one AddWatch, as the counts are unsigned. It walks the present chain, which
// is right even after a reparent because MoveWatches has carried the counts over.
void Transform::RemoveWatch() {
  for (SceneObject* o = owner_; o; o = o->parent()) --o->transform().watchedBelow_;
}

void Transform::Journal(std::uint8_t kind) { owner_->world().changes().Note(*this, kind); }

// This transform's own count stays. With 3 watches in the subtree, each old ancestor loses 3 and
// each new one gains 3, so an ancestor on both chains ends up unchanged.
void Transform::MoveWatches(SceneObject* from, SceneObject* to) {
  if (watchedBelow_ == 0) return;
  for (SceneObject* o = from; o; o = o->parent()) o->transform().watchedBelow_ -= watchedBelow_;
  for (SceneObject* o = to; o; o = o->parent()) o->transform().watchedBelow_ += watchedBelow_;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  MarkChanged();
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  // Undoes the parent's rotation first: world yaw 120 under a parent at yaw 90 is stored as local
  // yaw 30. Normalizing keeps rounding errors from building up.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  MarkChanged();
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

// Makes one change, and so one new stamp, where the overload above makes two.
void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rotation, Vec3& placedPosition,
                                       Quat& placedRotation) {
  if (const Transform* p = parent()) return PlaceUnder(*p, world, rotation, placedPosition, placedRotation);
  // A root, as physics writes most bodies every step: kept apart from the matrices below.
  localPosition_ = world;
  localRotation_ = glm::normalize(rotation);
  MarkChanged();
  placedPosition = localPosition_;
  placedRotation = localRotation_;
}

void Transform::PlaceUnder(const Transform& p, const Vec3& world, const Quat& rotation, Vec3& placedPosition,
                           Quat& placedRotation) {
  // The same sums as SetPosition, SetRotation, position() and rotation(), with the
  // parent's placement worked out once.
  const Mat4 parentToWorld = p.localToWorld();
  const Quat parentRotation = p.rotation();
  localPosition_ = Vec3(p.worldToLocal() * Vec4(world, 1.0f));
  localRotation_ = glm::normalize(glm::inverse(parentRotation) * rotation);
  // The parent's matrix and rotation were copied above and stay valid, since a child's change does
  // not move its parent. Asking the parent again after this would check its chain once more, as
  // lastStamp_ has moved on.
  MarkChanged();
  placedPosition = Vec3(parentToWorld * Vec4(localPosition_, 1.0f));
  placedRotation = glm::normalize(parentRotation * localRotation_);
}

Mat4 Transform::localToWorld() const {
  std::uint64_t at;
  return WorldMatrix(at);
}

const Mat4& Transform::WorldMatrix(std::uint64_t& at) const {
  if (matrixCheckedAt_ == lastStamp_) {  // nothing anywhere changed since it was worked out
    at = matrixAt_;
    return worldMatrix_;
  }
  matrixCheckedAt_ = lastStamp_;
  const Transform* p = parent();
  std::uint64_t parentAt = 0;
  const Mat4* above = p ? &p->WorldMatrix(parentAt) : nullptr;
  at = std::max(stamp_, parentAt);
  // Stamps start at 1, so a cache still at 0 never matches and the first read builds the matrix.
  if (at == matrixAt_) return worldMatrix_;
  // Applied from right to left: scale, rotation, translation. With scale 2, no rotation and
  // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
  const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
  worldMatrix_ = above ? *above * local : local;
  matrixAt_ = at;
  return worldMatrix_;
}

Mat4 Transform::worldToLocal() const {
  std::uint64_t at;
  const Mat4& toWorld = WorldMatrix(at);
  // The inverse has its own stamp, so it is worked out when first asked for after a change, not
  // each time the matrix is rebuilt.
  if (at != inverseAt_) {
    inverseMatrix_ = glm::inverse(toWorld);
    inverseAt_ = at;
  }
  return inverseMatrix_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  std::uint64_t at;
  return Vec3(WorldMatrix(at) * Vec4(local, 1.0f));  // the cached matrix, not a copy of it
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
  // A local delta is turned by the world rotation but not scaled: at yaw 90, (0, 0, 1) moves the
  // object one world unit along +x.
  SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

// Multiplying on the left turns about the world axes, on the right about the object's own. The
// local case needs no parent, so it writes the local rotation directly.
void Transform::Rotate(const Vec3& eulerDegrees, bool inWorldSpace) {
  const Quat q = EulerToQuat(eulerDegrees);
  if (inWorldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  const Vec3 d = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
  if (glm::dot(d, d) > 1e-12f) SetRotation(LookRotation(d, up));
}

}  // namespace engine
