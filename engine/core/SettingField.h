#pragma once
// A component setting that game code writes as a field (`box->size = {1, 2, 1}`,
// `body->mass = 2`): a write is listed in the world's change feed as the object's settings
// written, so that a module keeping a copy looks again only at the components that
// changed instead of comparing every one each step. Reading gives the value
// (`const Vec3& s = box->size`); its members are read through value()
// (`box->size.value().y`), since writing one of them would go unnoticed.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

template <class T, class Owner>
class SettingField {
 public:
  // A member of `owner`, initialised with `{this, value}`.
  SettingField(Owner* owner, const T& value)
      : value_(value),
        offset_(static_cast<std::int32_t>(reinterpret_cast<const char*>(this) -
                                          reinterpret_cast<const char*>(static_cast<Component*>(owner)))) {}

  SettingField& operator=(const T& value) {
    value_ = value;
    reinterpret_cast<Component*>(reinterpret_cast<char*>(this) - offset_)->SettingsWritten();
    return *this;
  }
  SettingField& operator=(const SettingField& other) { return *this = other.value_; }

  operator const T&() const { return value_; }
  const T& value() const { return value_; }
  friend bool operator==(const SettingField& a, const T& b) { return a.value_ == b; }

 private:
  // Only the owner copies it, as part of a copy of itself: the copy lies as far into the
  // new component as this one into the old.
  friend Owner;
  SettingField(const SettingField&) = default;

  T value_;
  std::int32_t offset_;  // from the component to this field
};

}  // namespace engine
