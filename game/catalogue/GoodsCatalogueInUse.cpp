/*
 * Holds one program-wide catalogue in a function-local static, so its storage exists before the
 * first use from anywhere.
 */
#include "game/catalogue/GoodsCatalogueInUse.h"

#include <optional>
#include <utility>

#include "engine/platform/Log.h"
#include "game/catalogue/GoodsCatalogueLoader.h"

namespace Velmora::Orvel {

namespace {
std::optional<GoodsCatalogue>& Slot() {
  static std::optional<GoodsCatalogue> catalogue;
  return catalogue;
}
}  // namespace

void GoodsCatalogueInUse::Set(GoodsCatalogue catalogue) { Slot() = std::move(catalogue); }

// The reference points into the slot: a later Set changes what it shows, and Reset ends its life.
const GoodsCatalogue& GoodsCatalogueInUse::Get() {
  auto& slot = Slot();
  if (!slot) {
    GoodsCatalogueLoad load = LoadGoodsCatalogue(DefaultGoodsCataloguePath());
    if (load.ok()) {
      slot = std::move(*load.catalogue);
    } else {
      engine::Log::Error(load.error);
      // A failed load fills the slot as well, so it is logged once and not tried again until
      // Reset.
      slot = GoodsCatalogue{};
    }
  }
  return *slot;
}

void GoodsCatalogueInUse::Reset() { Slot().reset(); }

}  // namespace Velmora::Orvel
