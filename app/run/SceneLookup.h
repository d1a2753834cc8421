#pragma once
// A component of the scene found once and then held by a handle, for the app's watchers
// that ask every frame: a search walks every object, and the store has thousands. It is
// looked for again while it is missing, after a scene load, and once destroyed.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

template <class T>
class SceneLookup {
 public:
  explicit SceneLookup(engine::World& world) : world_(world) {}

  // The scene's T, shown or hidden.
  T* get() {
    if (!found_.alive() || loads_ != world_.sceneLoadCount()) {
      found_ = world_.FindObjectOfType<T>(true);
      loads_ = world_.sceneLoadCount();
    }
    return found_.get();
  }
  // The same while its object is active in the hierarchy, as FindObjectOfType<T>() finds it.
  T* shown() {
    T* t = get();
    return t && t->sceneObject().activeInHierarchy() ? t : nullptr;
  }

 private:
  engine::World& world_;
  engine::Handle<T> found_;
  std::uint64_t loads_ = 0;
};
