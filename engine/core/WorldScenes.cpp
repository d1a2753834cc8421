// Scenes: registration, loading and reloading.
#include "engine/core/World.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/platform/Log.h"

namespace engine {

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

void World::LoadScene(const std::string& name) {
  if (!scenes_.count(name)) {
    Log::Error(fmt::format("LoadScene: no scene named '{}'", name));
    return;
  }
  if (inFrame_) {
    pendingScene_ = name;
    return;
  }
  CurrentScope current(*this);
  UnloadScene();
  BuildScene(name);
}

void World::ReloadScene() {
  if (!activeScene_.empty()) LoadScene(activeScene_);
}

void World::UnloadScene() {
  DestroyRoots(true);
  // Requests for survivors stay: they still end at the end of the next frame.
  RunHooks(FramePhase::SceneUnloaded);
  CompactComponents();
}

void World::BuildScene(const std::string& name) {
  activeScene_ = name;
  ++holdLifecycle_;
  Guarded("scene builder", [&] { scenes_.at(name)(*this); });
  --holdLifecycle_;
  ++sceneLoads_;
  // Creation callbacks for every active object, in creation order.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Component> c = components_[i];
    if (c->IsDestroyed() || c->created_ || !c->owner_ || !c->owner_->activeInHierarchy()) continue;
    Created(*c);
    if (c->enabled_ && c->owner_ && c->owner_->activeInHierarchy()) Enabled(*c);
  }
  RunHooks(FramePhase::SceneLoaded);
}

}  // namespace engine
