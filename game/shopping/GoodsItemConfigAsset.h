#pragma once
// The goods catalogue as the goods list reads it: rows in order, the first row of a kind
// wins. Kinds may have no row or several. Shared by the components that point at it
// (hold it through std::shared_ptr); read-only while the game runs.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/shopping/GoodItemConfig.h"

namespace Velmora::Orvel {

class GoodsItemConfigAsset {
 public:
  static constexpr const char* kMenuName = "新建商品配置表";
  static constexpr const char* kDefaultFileName = "NewGoodsItemConfig";

  std::vector<GoodItemConfig> configs;
  // Source material for tooling; nothing reads these while the game runs.
  std::vector<engine::Handle<engine::SceneObject>> prefabs;
  std::vector<std::string> icons;

  // The first row of that kind, or nullptr.
  const GoodItemConfig* GetGoodsConfig(common::GoodItemType type) const;
  // The same look-up: `item` is the row or nullptr, the result whether there was one.
  bool TryGetConfig(common::GoodItemType type, const GoodItemConfig*& item) const;
};

}  // namespace Velmora::Orvel
