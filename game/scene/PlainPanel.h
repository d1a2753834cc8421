#pragma once
// A panel with no behaviour of its own: it answers to the id it is given. Stands in for
// panels whose own class the scene does not use yet.
#include "game/ui/BaseUiPanel.h"
#include "game/framework/Panel.h"

class PlainPanel : public Velmora::Orvel::Scripts::BaseUiPanel<Velmora::Orvel::Scripts::Panel> {
  ENGINE_COMPONENT(PlainPanel)
 public:
  PlainPanel() = default;
  explicit PlainPanel(Velmora::Orvel::Scripts::Panel id) : id(id) {}
  Velmora::Orvel::Scripts::Panel type() const override { return id; }

  Velmora::Orvel::Scripts::Panel id = Velmora::Orvel::Scripts::Panel::Main;
};
