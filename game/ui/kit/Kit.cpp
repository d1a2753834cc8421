#include "game/ui/kit/Kit.h"

#include "game/ui/kit/LocalKit.h"

namespace kit {

std::shared_ptr<IKit>& Kit::Slot() {
  static std::shared_ptr<IKit> kit;
  return kit;
}

IKit& Kit::Get() {
  auto& slot = Slot();
  if (!slot) slot = std::make_shared<LocalKit>();
  return *slot;
}

IKit* Kit::Installed() { return Slot().get(); }

void Kit::Install(std::shared_ptr<IKit> kit) { Slot() = std::move(kit); }

void Kit::Reset() { Slot().reset(); }

}  // namespace kit
