#pragma once
// The supermarket scene, built by code: this is where the scene's objects, links and
// tuning values are set.
#include <memory>

#include "game/catalogue/GoodsCatalogue.h"
#include "game/shopping/GoodsItemConfigAsset.h"

namespace engine {
class World;
}

class SupermarketScene {
 public:
  static constexpr const char* kName = "Supermarket";

  // Registers the scene under kName; every load builds it with this catalogue.
  static void Register(engine::World& world, std::shared_ptr<const Velmora::Orvel::GoodsCatalogue> catalogue);
  static void Build(engine::World& world, const Velmora::Orvel::GoodsCatalogue& catalogue);

  // The goods catalogue asset of the scene the world built last (its templates live with
  // that scene).
  static std::shared_ptr<Velmora::Orvel::GoodsItemConfigAsset> goodsConfig(engine::World& world);
};
