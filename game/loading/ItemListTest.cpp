/*
 * Hooks the button once, on the first frame; a click then builds a fresh record list from the
 * config and moves it into the goods list.
 */
#include "game/loading/ItemListTest.h"

namespace Velmora::Orvel::Scripts::Test {

void ItemListTest::OnFirstFrame() {
  // The button may outlive this component.
  if (auto* b = btn.get())
    b->AddClickListener([self = engine::Handle<ItemListTest>(this)] {
      if (auto* t = self.get()) t->Render();
    });
}

void ItemListTest::Render() {
  ItemList::GoodsList records;
  // Without a config the record list stays empty and is still handed over.
  if (config)
    for (std::size_t i = 0; i < config->configs.size(); ++i)
      records.push_back({config->configs[i].type, static_cast<std::int32_t>(i)});
  if (auto* l = list.get()) l->SetGoodsData(std::move(records));
}

}  // namespace Velmora::Orvel::Scripts::Test
