#pragma once
// The loading panel: when it opens it describes the goods gathered from the player's
// cart by kind and hands them to its goods list, and shows OutBuilding.
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/flow/MainCanvas.h"
#include "game/loading/ItemList.h"
#include "game/ui/BaseUiPanel.h"
#include "game/framework/Panel.h"

namespace Velmora::Orvel::Scripts {

class PanelTransport : public BaseUiPanel<Panel> {
  ENGINE_COMPONENT(PanelTransport)
 public:
  Panel type() const override { return Panel::Transport; }
  void AfterShow() override;

  engine::Handle<MainCanvas> main;  // whose ItemList holds the gathered goods
  engine::Handle<ItemList> itemList;
  engine::Handle<engine::SceneObject> OutBuilding;
};

}  // namespace Velmora::Orvel::Scripts
