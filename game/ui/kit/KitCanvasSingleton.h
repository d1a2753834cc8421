#pragma once
// Base of the kit's components that live on its shared overlay canvas, one instance per
// concrete class T. The instance set up most recently wins; when there is none (or it is
// gone), instance() makes one on the shared canvas of the current world.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ui/kit/KitSharedCanvas.h"

namespace kit {

template <class T>
class KitCanvasSingleton : public engine::Component {
 public:
  // nullptr only without a world.
  static T* instance() {
    if (auto* live = Registered().get()) return live;
    auto* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    return KitSharedCanvas::Get(*world)->template AddComponent<T>();  // registers itself
  }

  // The shared overlay canvas, where the component puts what it shows.
  engine::SceneObject* canvas() const { return KitSharedCanvas::Get(world()); }

 protected:
  // A deriving class that overrides OnCreate calls this one first.
  void OnCreate() override { Registered() = static_cast<T*>(this); }

 private:
  static engine::Handle<T>& Registered() {
    static engine::Handle<T> registered;
    return registered;
  }
};

}  // namespace kit
