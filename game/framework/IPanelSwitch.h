#pragma once
// What the layers below the panels need of the panel controller: show a panel (alone or
// beside the shown ones) and hide one. The panel controller publishes itself here for its
// world, so the game flow can switch screens without knowing the panels.
#include "game/framework/Panel.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace Velmora::Orvel::Scripts {

class IPanelSwitch {
 public:
  // With `hideOther`, every other registered panel is hidden.
  virtual void ShowPanel(Panel panel, bool hideOther) = 0;
  virtual void HidePanel(Panel panel) = 0;

  // The world's panel controller, or nullptr before it is set up and once it is gone.
  static IPanelSwitch* Of(engine::World& world);
  // The controller, a component implementing this interface, becomes the world's one.
  static void Publish(engine::World& world, engine::Component* controller);

 protected:
  ~IPanelSwitch() = default;
};

}  // namespace Velmora::Orvel::Scripts
