/*
 * Linear search over the rows; the pointer handed out points into configs, so adding or removing
 * rows can leave it dangling.
 */
#include "game/shopping/GoodsItemConfigAsset.h"

namespace Velmora::Orvel {

const GoodItemConfig* GoodsItemConfigAsset::GetGoodsConfig(common::GoodItemType type) const {
  for (const auto& row : configs)
    if (row.type == type) return &row;
  return nullptr;
}

bool GoodsItemConfigAsset::TryGetConfig(common::GoodItemType type, const GoodItemConfig*& item) const {
  item = GetGoodsConfig(type);
  return item != nullptr;
}

}  // namespace Velmora::Orvel
