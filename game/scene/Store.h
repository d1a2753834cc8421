#pragma once
// The supermarket's shop floor: hall, aisles of stocked shelves and the player's shopper.
#include <vector>

#include "game/catalogue/GoodsCatalogue.h"

namespace engine {
class Joystick;
class SceneObject;
class World;
}  // namespace engine

namespace store {

// `goodsTemplates` are the catalogue's templates in row order; `joystick` steers the player.
engine::SceneObject* BuildStore(engine::World& world, const Velmora::Orvel::GoodsCatalogue& catalogue,
                                const std::vector<engine::SceneObject*>& goodsTemplates, engine::Joystick* joystick);

}  // namespace store
