/*
 * Stores keys in three separate lists and samples each by binary search. Insert keeps the time
 * order those searches rely on. Apply runs the three samplers and writes only the channels that
 * report a value.
 */
#include "engine/anim/TransformTrack.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {
namespace {

template <class V>
void Insert(std::vector<TransformTrack::Key<V>>& keys, float time, const V& value) {
  // Finds the first key not earlier than the time, so an equal time is overwritten and a new one
  // goes in before the later keys.
  auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const auto& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time)
    it->value = value;
  else
    keys.insert(it, {time, value});
}

// The pair of keys around `time` and the blend between them.
template <class V, class Blend>
bool Sample(const std::vector<TransformTrack::Key<V>>& keys, float time, V& out, Blend blend) {
  // The output stays unwritten here, so callers must check the result before they use it.
  if (keys.empty()) return false;
  if (time <= keys.front().time) {
    out = keys.front().value;
    return true;
  }
  if (time >= keys.back().time) {
    out = keys.back().value;
    return true;
  }
  // After the two early returns a numeric time lies strictly between the first and last key, so
  // both next and next - 1 are valid. With keys at 1 and 3, time 1.5 gives t = 0.5 / 2 = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float t = span > 0 ? (time - prev->time) / span : 1.0f;
  out = blend(prev->value, next->value, t);
  return true;
}

}  // namespace

TransformTrack& TransformTrack::AddPosition(float time, const Vec3& position) {
  Insert(positions_, time, position);
  return *this;
}

TransformTrack& TransformTrack::AddRotation(float time, const Quat& rotation) {
  // Stored at unit length because the first and last keys are returned as they are, without
  // passing through Slerp.
  Insert(rotations_, time, glm::normalize(rotation));
  return *this;
}

TransformTrack& TransformTrack::AddScale(float time, const Vec3& scale) {
  Insert(scales_, time, scale);
  return *this;
}

void TransformTrack::Clear() {
  positions_.clear();
  rotations_.clear();
  scales_.clear();
}

float TransformTrack::duration() const {
  // Starting from 0 gives an empty track, or one with only negative times, a duration of 0.
  float d = 0;
  if (!positions_.empty()) d = std::max(d, positions_.back().time);
  if (!rotations_.empty()) d = std::max(d, rotations_.back().time);
  if (!scales_.empty()) d = std::max(d, scales_.back().time);
  return d;
}

bool TransformTrack::SamplePosition(float time, Vec3& out) const {
  return Sample(positions_, time, out, [](const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; });
}

bool TransformTrack::SampleRotation(float time, Quat& out) const {
  return Sample(rotations_, time, out, [](const Quat& a, const Quat& b, float t) { return Slerp(a, b, t); });
}

bool TransformTrack::SampleScale(float time, Vec3& out) const {
  return Sample(scales_, time, out, [](const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; });
}

void TransformTrack::Apply(float time, Transform& target, bool worldSpace) const {
  Vec3 p;
  Quat q;
  Vec3 s;
  if (SamplePosition(time, p)) worldSpace ? target.SetPosition(p) : target.SetLocalPosition(p);
  if (SampleRotation(time, q)) worldSpace ? target.SetRotation(q) : target.SetLocalRotation(q);
  // Scale is written locally even when worldSpace is true.
  if (SampleScale(time, s)) target.SetLocalScale(s);
}

}  // namespace engine
