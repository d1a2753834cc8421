/*
 * Runs the store's builders in order, floor first, and returns the player's shopper.
 */
#include "game/scene/Store.h"

#include "game/scene/StoreComputerShoppers.h"
#include "game/scene/StoreFloor.h"
#include "game/scene/StoreShelves.h"
#include "game/scene/StoreShoppers.h"
#include "game/scene/StoreWayFinding.h"

namespace store {

engine::SceneObject* BuildStore(engine::World& world, const Velmora::Orvel::GoodsCatalogue& catalogue,
                                const std::vector<engine::SceneObject*>& goodsTemplates, engine::Joystick* joystick) {
  BuildStoreFloor(world);
  BuildStoreShelves(world, catalogue, goodsTemplates);
  auto* player = BuildStoreShoppers(world, joystick);
  BuildStoreWayFinding(world);
  // Comes after the player is built, because the computer shoppers copy the cart-stack template
  // from its PlayerController; without a player they are left out.
  if (player) BuildComputerShoppers(world, *player);
  return player;
}

}  // namespace store
