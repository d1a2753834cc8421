/*
 * Turns the goods on the canvas's list into plain data records, in list order, each time the panel
 * has been shown.
 */
#include "game/ui/PanelTransport.h"

#include <vector>

namespace Velmora::Orvel::Scripts {

void PanelTransport::AfterShow() {
  std::vector<common::GoodInfo> infos;
  if (auto* m = main.get()) {
    infos.reserve(m->ItemList.size());
    for (const auto& goods : m->ItemList)
      if (auto* g = goods.get()) infos.push_back(g->ToData());  // goods gone since the gathering are skipped
  }
  // Runs without a canvas or goods too, and then passes an empty vector.
  if (auto* list = itemList.get()) list->SetGoodsInfo(infos);
  if (auto* building = OutBuilding.get()) building->SetActive(true);
}

}  // namespace Velmora::Orvel::Scripts
