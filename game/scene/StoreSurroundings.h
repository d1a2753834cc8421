#pragma once
// What lies around the store: the ground outside its walls, a road in front and a car
// park, so that wherever the shopping camera follows the player, past a wall it sees the
// outside rather than empty space. Scenery only: nothing here collides.
namespace engine {
class World;
}

namespace store {
void BuildSurroundings(engine::World& world);
}
