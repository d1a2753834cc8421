#pragma once
// Whether this process has not yet set up a details page (GeneralUI): true at start,
// cleared by the first one, kept across scene loads for the life of the process.

namespace engine {
class World;
}

class INSData {
 public:
  INSData() = delete;
  // One per world, kept in its store.
  static bool& isFirstInit(engine::World& world);
  // The current world's, for callers with no world in hand.
  static bool& isFirstInit();
};
