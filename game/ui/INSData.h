#pragma once
// Whether this process has not yet set up a details page (GeneralUI): true at start,
// cleared by the first one, kept across scene loads for the life of the process.
class INSData {
 public:
  INSData() = delete;
  // Behind one accessor, so that the flag can move into a store of the world.
  static bool& isFirstInit();
};
