#pragma once
// Base of the kit's components that live on its shared overlay canvas, one instance per
// concrete class T and world. The instance set up most recently wins; when there is none (or it is
// gone), instance() makes one on the shared canvas of the current world.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"
#include "game/ui/kit/KitSharedCanvas.h"

namespace kit {

template <class T>
class KitCanvasSingleton : public engine::Component {
 public:
  // nullptr only without a world.
  static T* instance() {
    auto* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    if (auto* live = Registered().In(*world).get()) return live;
    return KitSharedCanvas::Get(*world)->template AddComponent<T>();  // registers itself
  }

  // The shared overlay canvas, where the component puts what it shows.
  engine::SceneObject* canvas() const { return KitSharedCanvas::Get(world()); }

 protected:
  // A deriving class that overrides OnCreate calls this one first.
  void OnCreate() override { Registered().In(world()) = static_cast<T*>(this); }

 private:
  // One per world; a function-local static since T is incomplete here.
  static engine::WorldStatic<engine::Handle<T>>& Registered() {
    static engine::WorldStatic<engine::Handle<T>> registered;
    return registered;
  }
};

}  // namespace kit
