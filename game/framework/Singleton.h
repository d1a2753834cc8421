#pragma once
// Base of scene components expected once per scene, reached through T::instance().
// Each T keeps its own static, one per world; the instance created most recently wins,
// without a check for an earlier one. The static is a weak handle, so once the registered
// instance is destroyed instance() gives nullptr.
//
//   class GoodsFac : public Singleton<GoodsFac> { ENGINE_COMPONENT(GoodsFac) ... };
//
// A deriving class that overrides OnCreate calls Singleton<T>::OnCreate() to register.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"

namespace Velmora::Orvel::Scripts {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* instance(const engine::World& world) { return engine::WorldInstance<T>::In(world); }
  // For callers with no world in hand.
  static T* instance() { return engine::WorldInstance<T>::InCurrent(); }

 protected:
  void OnCreate() override { engine::WorldInstance<T>::Set(world(), dynamic_cast<T*>(this)); }
};

}  // namespace Velmora::Orvel::Scripts
