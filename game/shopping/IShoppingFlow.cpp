/*
 * Skips components already destroyed and returns the first remaining one on the canvas that
 * implements the interface.
 */
#include "game/shopping/IShoppingFlow.h"

#include "engine/core/World.h"

IShoppingFlow* IShoppingFlow::Find(engine::World& world) {
  auto* canvas = world.Find("Canvas");
  if (!canvas) return nullptr;
  for (auto& c : canvas->components())
    if (!c->IsDestroyed())
      if (auto* flow = dynamic_cast<IShoppingFlow*>(c.get())) return flow;
  return nullptr;
}
