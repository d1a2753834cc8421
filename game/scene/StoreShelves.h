#pragma once
// The aisles: gondolas of shelves back to back, shelves along the walls and two islands
// for big goods. Each shelf stocks one department: goods copied from the templates stand
// in rows on its boards as its children (colliders off), the shelf itself is solid, and
// a trigger volume in front of it hands its goods to the shoppers (GoodsController).
#include <vector>

#include "game/catalogue/GoodsCatalogue.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine
class GoodsController;

namespace store {

// `goodsTemplates` are the catalogue's templates in row order.
std::vector<GoodsController*> BuildStoreShelves(engine::World& world, const Velmora::Orvel::GoodsCatalogue& catalogue,
                                                const std::vector<engine::SceneObject*>& goodsTemplates);

}  // namespace store
