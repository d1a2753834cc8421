#pragma once
// The computer shoppers: built as the player's shopper is, each with its own colours and
// cart stack ("Player_1", "Player_2", ...), walking on the store's navigation mesh along
// "AI way-finding". Also sets how that mesh is baked for shoppers pushing carts.
#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace store {

// `player` is the player's shopper, whose cart-stack template the others copy too.
std::vector<engine::SceneObject*> BuildComputerShoppers(engine::World& world, const engine::SceneObject& player);

}  // namespace store
