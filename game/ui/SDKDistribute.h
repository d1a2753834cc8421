#pragma once
// Routes (group key, item key) pairs to the kit's function groups, and handles the
// answers of the real-name group for the game.
#include <optional>
#include <string>
#include <string_view>

#include "game/ui/kit/KitTypes.h"

class SDKDistribute {
 public:
  SDKDistribute() = delete;

  static void HandleItemClick(const std::string& secondListNameId, const std::string& itemNameId);

  // The kit group a group key addresses (exact, case-sensitive), if any.
  static std::optional<kit::KitGroup> GroupOf(std::string_view secondListNameId);

 private:
  static void RealNameSystem(const std::string& itemNameId);
  static void CheckRealName();
};
