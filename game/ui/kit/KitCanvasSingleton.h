#pragma once
// Base of the kit's components that live on its shared overlay canvas, one instance per
// concrete class T and world. The instance set up most recently wins; when there is none (or it is
// gone), instance() makes one on the shared canvas of the current world.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"
#include "game/ui/kit/KitSharedCanvas.h"

namespace kit {

template <class T>
class KitCanvasSingleton : public engine::Component {
 public:
  static T* instance(engine::World& world) {
    if (auto* live = engine::WorldInstance<T>::In(world)) return live;
    return KitSharedCanvas::Get(world)->template AddComponent<T>();  // registers itself
  }
  // For callers with no world in hand; nullptr only without a world.
  static T* instance() {
    auto* world = engine::World::CurrentOrNull();
    return world ? instance(*world) : nullptr;
  }

  // The shared overlay canvas, where the component puts what it shows.
  engine::SceneObject* canvas() const { return KitSharedCanvas::Get(world()); }

 protected:
  // A deriving class that overrides OnCreate calls this one first.
  void OnCreate() override { engine::WorldInstance<T>::Set(world(), static_cast<T*>(this)); }
};

}  // namespace kit
