#pragma once
// The flow controller on the object "Canvas", as World::Find("Canvas") and GetComponent
// would give it, for the bot and the run's recorder, which ask every frame: a search by name walks every object.
// The object is found again after a scene load, once it is gone or no longer active (Find
// sees active objects only); its first MainCanvas stays first until it is destroyed.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/flow/MainCanvas.h"

class FlowLookup {
 public:
  explicit FlowLookup(engine::World& world) : world_(world) {}

  MainCanvas* get() {
    if (loads_ != world_.sceneLoadCount() || !canvas_ || !canvas_->activeInHierarchy()) {
      loads_ = world_.sceneLoadCount();
      canvas_ = world_.Find("Canvas");
      main_ = nullptr;
    }
    auto* canvas = canvas_.get();
    if (canvas && !main_) main_ = canvas->GetComponent<MainCanvas>();
    return main_.get();
  }

 private:
  engine::World& world_;
  engine::Handle<engine::SceneObject> canvas_;
  engine::Handle<MainCanvas> main_;
  std::uint64_t loads_ = ~std::uint64_t{0};
};
