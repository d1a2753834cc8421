#pragma once
// A goods kind with a count, as the goods list shows it.
#include <cstdint>

#include "game/shopping/GoodItemType.h"

namespace Velmora::common {

struct GoodsData {
  GoodItemType type = GoodItemType::Cube;
  std::int32_t count = 0;

  bool operator==(const GoodsData&) const = default;
};

}  // namespace Velmora::common
