#pragma once
// The supermarket's hall: a tiled floor with its collider, walls with an entrance and
// the store's name over it, checkout counters by the entrance and the pavement outside.
namespace engine {
class World;
}

namespace store {

void BuildStoreFloor(engine::World& world);

}  // namespace store
