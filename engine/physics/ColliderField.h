#pragma once
// A collider setting written as a field: see SettingField.
#include "engine/core/SettingField.h"

namespace engine {

template <class T, class Owner>
using ColliderField = SettingField<T, Owner>;

}  // namespace engine
