#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/platform/Guard.h"

namespace engine {

namespace {
// Live worlds, oldest first. Worlds may end in any order.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
// The world whose frame, scene build or callback runs now.
thread_local World* tRunning = nullptr;
}  // namespace

World::World() { LiveWorlds().push_back(this); }

World::~World() {
  CurrentScope current(*this);
  DestroyRoots(false);
  routines_.Clear();
  physicsStepWalk_.clear();
  updateWalk_.clear();
  afterUpdateWalk_.clear();
  unstarted_.clear();
  components_.clear();
  pendingObjectDestroys_.clear();
  pendingComponentDestroys_.clear();
  // Newest first; a service gone is no longer found by the ones still tearing down.
  while (!serviceOrder_.empty()) {
    auto owned = std::move(serviceOrder_.back());
    serviceOrder_.pop_back();
    services_.erase(owned.first);
    owned.second.reset();
  }
  for (auto& phase : hooks_) phase.clear();
  // Objects kept alive past the world must not reach back into it.
  changes_.Clear();
  store_.Clear();
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

World& World::Current() {
  World* current = CurrentOrNull();
  if (!current) throw std::logic_error("no engine::World exists");
  return *current;
}

World* World::CurrentOrNull() {
  if (tRunning) return tRunning;
  // With nothing running on this thread the newest live world answers: after creating A and then B
  // that is B, and A again once B has ended.
  return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

// Keeps the world that ran before, so scopes nest: a callback of one world may step another and
// finds its own current again afterwards.
World::CurrentScope::CurrentScope(World& world) : previous_(std::exchange(tRunning, &world)) {}
World::CurrentScope::~CurrentScope() { tRunning = previous_; }

void World::SetInstance(std::size_t slot, Component* instance) {
  if (slot >= instances_.size()) instances_.resize(slot + 1, nullptr);
  // A destroyed component never takes a slot: the slot would outlive it.
  instances_[slot] = instance && !instance->IsDestroyed() ? instance : nullptr;
}

std::size_t World::NewInstanceSlot() {
  // Numbers of types, not state of a world: every world reads the same ones.
  static std::atomic<std::size_t> next{0};
  return next++;
}

void World::Guarded(const char* where, const std::function<void()>& fn) { Guard(where, fn); }

}  // namespace engine
