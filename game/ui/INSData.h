#pragma once
// Whether this process has not yet set up a details page (GeneralUI): true at start,
// cleared by the first one, kept across scene loads for the life of the process.
class INSData {
 public:
  INSData() = delete;
  // The current world's flag (one per world, kept in its store).
  static bool& isFirstInit();
};
