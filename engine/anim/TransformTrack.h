#pragma once
// Keyframes of a transform over time: positions, rotations and scales, each list sorted
// by time and sampled on its own (linear, rotations by slerp). Before the first key a
// channel holds its first value, after the last its last one. An empty channel leaves
// that part of the transform alone.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Transform;

class TransformTrack {
 public:
  template <class V>
  struct Key {
    float time;
    V value;
  };

  // Keys may be added in any order; a key at an existing time replaces it.
  TransformTrack& AddPosition(float time, const Vec3& position);
  TransformTrack& AddRotation(float time, const Quat& rotation);
  TransformTrack& AddEuler(float time, const Vec3& degrees) { return AddRotation(time, EulerToQuat(degrees)); }
  TransformTrack& AddScale(float time, const Vec3& scale);
  void Clear();

  bool empty() const { return positions_.empty() && rotations_.empty() && scales_.empty(); }
  // The time of the last key of any channel.
  float duration() const;

  const std::vector<Key<Vec3>>& positions() const { return positions_; }
  const std::vector<Key<Quat>>& rotations() const { return rotations_; }
  const std::vector<Key<Vec3>>& scales() const { return scales_; }

  bool SamplePosition(float time, Vec3& out) const;
  bool SampleRotation(float time, Quat& out) const;
  bool SampleScale(float time, Vec3& out) const;
  // Writes the sampled channels into the transform's local (or world) placement.
  void Apply(float time, Transform& target, bool worldSpace = false) const;

 private:
  std::vector<Key<Vec3>> positions_;
  std::vector<Key<Quat>> rotations_;
  std::vector<Key<Vec3>> scales_;
};

}  // namespace engine
