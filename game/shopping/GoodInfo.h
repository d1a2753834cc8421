#pragma once
// What a goods item reports about itself: its kind.
#include "game/shopping/GoodItemType.h"

namespace Velmora::common {

struct GoodInfo {
  GoodItemType goodsType = GoodItemType::Cube;

  GoodInfo() = default;
  explicit GoodInfo(GoodItemType type) : goodsType(type) {}
  bool operator==(const GoodInfo&) const = default;
};

}  // namespace Velmora::common
