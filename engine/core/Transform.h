#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent.
// World values are derived from the parent chain on demand.
//
// Change stamps let a module keep something derived from a placement (a collider in the
// simulation, say) and redo it only when it may have changed. Every change of a
// transform's own values, and every change of its parent, gives it a new stamp from one
// counter that only grows. What was derived at stamp s is current while the highest
// stamp along the chain to the root (placementStamp) is still s.
//
// Watches let such a module look only at what changed instead of asking every step: it
// watches the transforms whose placement (or object's layer) it keeps, and the world's
// change feed (ChangeFeed.h) lists each transform that changes with a watch on it or
// below it. A parent's change moves its children, so the module finds its own below a
// listed transform; each transform counts the watches on it and below it, so that it can
// skip the branches with none.
#include <cstdint>

#include "engine/core/ChangeFeed.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return *owner_; }
  Transform* parent() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkChanged();
  }
  void SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkChanged();
  }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkChanged();
  }
  // Both at once: one change instead of two.
  void SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkChanged();
  }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    MarkChanged();
  }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetPositionAndRotation(const Vec3& world, const Quat& rotation);
  // The same, and the world pose as position() and rotation() read it afterwards (rounding
  // may make it differ from what was asked for), without walking the parents again.
  void SetPositionAndRotation(const Vec3& world, const Quat& rotation, Vec3& placedPosition, Quat& placedRotation);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 right() const { return rotation() * kRight; }

  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  void Translate(const Vec3& delta, bool inWorldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);
  void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);

  // The stamp of this transform's last change (its own values or its parent).
  std::uint64_t changeStamp() const { return stamp_; }
  // The highest stamp from here to the root: the last change that moved this transform in
  // the world, scaled it or gave it another parent.
  std::uint64_t placementStamp() const;

  void AddWatch();
  void RemoveWatch();
  // Watches on this transform and every transform below it.
  std::uint32_t watchedBelow() const { return watchedBelow_; }

 private:
  friend class SceneObject;
  friend class World;
  void CopyLocalFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localScale_ = o.localScale_;
    MarkChanged();
  }
  [[gnu::noinline]] void PlaceUnder(const Transform& parent, const Vec3& world, const Quat& rotation,
                                    Vec3& placedPosition, Quat& placedRotation);
  friend class ChangeFeed;
  friend class Component;
  // Also called by SceneObject when the parent changes.
  void MarkChanged() {
    stamp_ = ++lastStamp_;
    NoticeWatchers(change::kMoved);
  }
  // Also called by SceneObject (layer, activation) and components (settings).
  void NoticeWatchers(std::uint8_t kind) {
    if (watchedBelow_ != 0) Journal(kind);
  }
  [[gnu::noinline]] void Journal(std::uint8_t kind);
  // The world matrix and rotation, brought up to date from the root down, with the
  // placement stamp they are at: one walk up, however deep the chain.
  const Mat4& WorldMatrix(std::uint64_t& at) const;
  const Quat& WorldRotation(std::uint64_t& at) const;
  const Vec3& WorldScale(std::uint64_t& at) const;
  // Moves this subtree's watches from the chain above `from` to the chain above `to`
  // (called by SceneObject and World as the parent changes).
  void MoveWatches(SceneObject* from, SceneObject* to);

  // One counter for every transform in the process: stamps are only compared, and a
  // stamp never comes twice, also across worlds.
  static inline std::uint64_t lastStamp_ = 0;

  SceneObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t stamp_ = ++lastStamp_;
  // In the line above with the stamp, which every change writes anyway.
  std::uint32_t watchedBelow_ = 0;
  std::uint32_t feedAt_ = 0;  // 1 + index of its newest entry in the world's change feed; 0: none

  // The world placement as last worked out, with the placement stamp it was worked out at:
  // the same sums give the same bits, so a cached value is the value. Kept after the
  // fields above, which hot loops read together.
  mutable std::uint64_t matrixAt_ = 0, rotationAt_ = 0;
  // The newest stamp of any transform when each was last checked: while no transform has
  // changed since, the check up the chain is skipped (a tower of bodies placed one after
  // another walks its chain once, not once per body).
  mutable std::uint64_t matrixCheckedAt_ = 0, rotationCheckedAt_ = 0;
  mutable Mat4 worldMatrix_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
  // The lossy scale the same way: colliders ask for it of every part a sync looks at.
  mutable std::uint64_t scaleAt_ = 0, scaleCheckedAt_ = 0;
  mutable Vec3 worldScale_{1, 1, 1};
  // Its inverse, the same way: children placed in the world (a tower's layers written
  // back by physics) each need it of one parent.
  mutable std::uint64_t inverseAt_ = 0;
  mutable Mat4 inverseMatrix_{1.0f};
};

// Here, where a transform's place in the feed is known: asked of every child of a moved body.
inline bool ChangeFeed::OnlyMovedBy(const Transform& t, change::Writer writer) const {
  for (std::uint32_t at = t.feedAt_; at > readFrom_; at = entries_[at - 1].previous)
    if (entries_[at - 1].kinds != change::kMoved || entries_[at - 1].writers != writer) return false;
  return true;
}

}  // namespace engine
