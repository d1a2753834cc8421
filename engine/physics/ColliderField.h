#pragma once
// A collider setting that game code writes as a field (`box->size = {1, 2, 1}`): a write
// tells the physics world, so that a step looks again only at the colliders that changed
// instead of comparing every one. Reading gives the value (`const Vec3& s = box->size`);
// its members are read through value() (`box->size.value().y`), since writing one of them
// would go unnoticed.
#include <cstdint>

namespace engine {

class Collider;

template <class T, class Owner>
class ColliderField {
 public:
  // A member of `owner`, initialised with `{this, value}`.
  ColliderField(Owner* owner, const T& value)
      : value_(value),
        offset_(static_cast<std::int32_t>(reinterpret_cast<const char*>(this) -
                                          reinterpret_cast<const char*>(static_cast<Collider*>(owner)))) {}

  ColliderField& operator=(const T& value) {
    value_ = value;
    Changed();
    return *this;
  }
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }

  operator const T&() const { return value_; }
  const T& value() const { return value_; }
  friend bool operator==(const ColliderField& a, const T& b) { return a.value_ == b; }

 private:
  // Only the owner copies it, as part of a copy of itself: the copy lies as far into the
  // new collider as this one into the old.
  friend Owner;
  ColliderField(const ColliderField&) = default;

  void Changed();  // below Collider

  T value_;
  std::int32_t offset_;  // from the collider to this field
};

}  // namespace engine
