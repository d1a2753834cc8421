#pragma once
// What the checkout desk and the loading phase need of a goods item. The one
// implementation is the component GoodsItemController: code that keeps items across
// frames holds engine::Handle<GoodsItemController>, not IGoodItem pointers.
#include <cstdint>

#include "game/shopping/GoodInfo.h"
#include "game/shopping/GoodItemType.h"

namespace engine {
class SceneObject;
}

namespace Velmora::common {

class IGoodItem {
 public:
  virtual ~IGoodItem() = default;

  virtual GoodItemType GoodsType() const = 0;
  virtual void SetGoodsType(GoodItemType value) = 0;
  virtual std::int32_t Reward() const = 0;
  virtual void SetReward(std::int32_t value) = 0;
  // The scene object that carries the item.
  virtual engine::SceneObject& gameObject() const = 0;
  virtual GoodInfo ToData() const = 0;
};

}  // namespace Velmora::common
