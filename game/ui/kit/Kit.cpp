/*
 * Holds one shared kit pointer per world; the overloads without a world resolve the current one
 * and forward or act on its slot. Get() fills an empty slot, while Installed() leaves it empty.
 */
#include "game/ui/kit/Kit.h"

#include "engine/core/WorldStatic.h"
#include "game/ui/kit/LocalKit.h"

namespace kit {

namespace {
engine::WorldStatic<std::shared_ptr<IKit>> installed;
}

IKit& Kit::Get() { return Get(engine::World::Current()); }

IKit& Kit::Get(engine::World& world) {
  // A reference, so the assignment below stores the new kit for later calls.
  auto& slot = installed.In(world);
  if (!slot) slot = std::make_shared<LocalKit>();
  return *slot;
}

IKit* Kit::Installed() {
  auto* world = engine::World::CurrentOrNull();
  return world ? Installed(*world) : nullptr;
}

IKit* Kit::Installed(engine::World& world) { return installed.In(world).get(); }

void Kit::Install(std::shared_ptr<IKit> kit) { Install(engine::World::Current(), std::move(kit)); }

void Kit::Install(engine::World& world, std::shared_ptr<IKit> kit) { installed.In(world) = std::move(kit); }

void Kit::Reset() {
  if (auto* world = engine::World::CurrentOrNull()) installed.In(*world).reset();
}

}  // namespace kit
