#pragma once
// The boundary every component callback of a world goes through (see World.h); shared by
// the world's lifecycle and frame code.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/platform/Guard.h"

namespace engine::detail {

template <class F>
void GuardCall(World& world, Component& c, const char* callback, F&& f) {
  // Statics the callback reaches belong to the world that calls it.
  World::CurrentScope current(world);
  // engine::Guard's boundary, with the label made only when something escaped.
  try {
    std::forward<F>(f)();
  } catch (...) {
    LogEscapedError(GuardLabel(c.TypeName(), callback));
  }
}

}  // namespace engine::detail
