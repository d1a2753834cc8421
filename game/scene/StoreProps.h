#pragma once
// The props of the store: a checkout desk beside the way out, the settlement area across
// the exit, and a delivery truck on the street with its timeline and a camera timeline
// (keys 2 and 1). All are placed from the store's "Entrance" object when there is one.
// Call once the player and the hall exist: the settlement area reads the player's cart
// stack, whose holder this tags "Cart".
namespace engine {
class World;
}

class StoreProps {
 public:
  static void Place(engine::World& world);
};
