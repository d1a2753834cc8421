/*
 * Recycles scene objects by name: SetNode parks an object at the back of its name's queue, and
 * GetNode takes from the front or instantiates a copy when no live entry is left.
 */
#include "game/framework/PoolManager.h"

#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"

namespace {
engine::WorldStatic<engine::Handle<PoolManager>> registered;
}

PoolManager* PoolManager::Instance() {
  auto* world = engine::World::CurrentOrNull();
  return world ? registered.In(*world).get() : nullptr;
}

void PoolManager::OnCreate() { registered.In(world()) = this; }

engine::SceneObject* PoolManager::GetNode(const engine::SceneObject& node, engine::SceneObject* parent) {
  const std::string& key = node.name();
  auto it = nodePoolList.find(key);
  if (it != nodePoolList.end()) {
    auto& queue = it->second;
    // An entry destroyed by someone else while pooled is dropped, not handed out.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (!queue.empty()) {
      engine::SceneObject* reused = queue.front().get();
      if (parent) reused->SetParent(parent, true);
      reused->SetActive(true);
      queue.pop_front();
      return reused;
    }
  }
  engine::SceneObject* copy = world().Instantiate(node);
  if (!copy) return nullptr;  // the copy destroyed itself while it was being created
  if (parent) copy->SetParent(parent, true);
  // The copy must carry the template's exact name, because SetNode files it under that name and
  // GetNode looks there.
  copy->SetName(key);
  return copy;
}

void PoolManager::SetNode(engine::SceneObject& node) {
  node.SetParent(&sceneObject(), true);
  node.SetActive(false);
  // The key is the name at return time, so an object renamed while in use joins the queue of its
  // new name.
  nodePoolList[node.name()].emplace_back(&node);
}
