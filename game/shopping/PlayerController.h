#pragma once
// A shopper pushing a cart. Index 0 is the human player's shopper on the object "Player";
// other indices are computer shoppers. The goods ride in the cart stack: a copy of
// playerCartHinge named "Player_<playerIndex>" under the child "CartSaveGoods", whose
// children are the layers and whose layers' children are the goods items.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class PlayerController : public engine::Component {
  ENGINE_COMPONENT(PlayerController)
 public:
  // Set-up: the cart stack root.
  void OnCreate() override;

  std::int32_t playerIndex = 0;
  // Arrival counter of goods in this cart; -1 before the first.
  std::int32_t goodsIndex = -1;

  engine::Handle<engine::SceneObject> playerCartHinge;      // template of the cart stack
  engine::Handle<engine::SceneObject> TempPlayerCartHinge;  // this shopper's copy of it
};
