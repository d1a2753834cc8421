#pragma once
// The one registered instance of a component type in each world, for the game's
// singletons (one static instance per concrete class, the instance set most recently
// wins). Once the registered component is destroyed the world has none, so a caller sees
// nullptr rather than a dying object; every world keeps its own, so two worlds in one
// process never share one.
//
//   void OnCreate() override { engine::WorldInstance<GoodsFac>::Set(world(), this); }
//   auto* fac = engine::WorldInstance<GoodsFac>::In(world);
#include <cstddef>

#include "engine/core/World.h"

namespace engine {

template <class T>
class WorldInstance {
 public:
  static T* In(const World& world) { return static_cast<T*>(world.Instance(Slot())); }
  // The running world's (World::CurrentOrNull), for the callers that have no world in hand.
  static T* InCurrent() {
    const World* world = World::CurrentOrNull();
    return world ? In(*world) : nullptr;
  }
  static void Set(World& world, T* instance) { world.SetInstance(Slot(), instance); }

 private:
  // A number per type, the same in every world; T may still be incomplete where a base
  // template names it, so it is asked for only on use.
  static std::size_t Slot() {
    static const std::size_t slot = World::NewInstanceSlot();
    return slot;
  }
};

}  // namespace engine
