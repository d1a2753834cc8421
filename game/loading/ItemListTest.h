#pragma once
// Fills a goods list from the catalogue at the press of a button: one entry per row, in
// row order, each showing its row's position as its count (the first shows 0).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/loading/ItemList.h"
#include "game/shopping/GoodsItemConfigAsset.h"

namespace Velmora::Orvel::Scripts::Test {

class ItemListTest : public engine::Component {
  ENGINE_COMPONENT(ItemListTest)
 public:
  void OnFirstFrame() override;
  void Render();

  engine::Handle<engine::Button> btn;
  engine::Handle<ItemList> list;
  std::shared_ptr<const GoodsItemConfigAsset> config;
};

}  // namespace Velmora::Orvel::Scripts::Test
