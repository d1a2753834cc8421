/*
 * Linear searches over configs that return a copy of the row, so a result stays usable when the
 * table later changes.
 */
#include "game/shopping/GoodsFac.h"

namespace Velmora::Orvel::Scripts {

GoodsFac::GoodsItemConfig GoodsFac::GetGoodItemConfig(common::GoodItemType type) const {
  for (const auto& row : configs)
    if (row.type == type) return row;
  return {};
}

GoodsFac::GoodsItemConfig GoodsFac::GetGoodItemConfig(std::string_view name) const {
  for (const auto& row : configs)
    if (row.name == name) return row;
  return {};
}

}  // namespace Velmora::Orvel::Scripts
