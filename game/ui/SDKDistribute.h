#pragma once
// Routes (group key, item key) pairs to the kit's function groups, and handles the
// answers of the real-name group for the game.
#include <optional>
#include <string>
#include <string_view>

#include "game/ui/kit/KitTypes.h"

namespace engine {
class World;
}

class SDKDistribute {
 public:
  SDKDistribute() = delete;

  static void HandleItemClick(engine::World& world, const std::string& secondListNameId, const std::string& itemNameId);
  // For callers with no world in hand.
  static void HandleItemClick(const std::string& secondListNameId, const std::string& itemNameId);

  // The kit group a group key addresses (exact, case-sensitive), if any.
  static std::optional<kit::KitGroup> GroupOf(std::string_view secondListNameId);

 private:
  static void RealNameSystem(engine::World& world, const std::string& itemNameId);
  static void CheckRealName(engine::World& world);
};
