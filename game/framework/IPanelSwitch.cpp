/*
 * Keeps the published controller per world as a component handle, which Of casts back to the
 * interface on each call.
 */
#include "game/framework/IPanelSwitch.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldStatic.h"

namespace Velmora::Orvel::Scripts {

namespace {
engine::WorldStatic<engine::Handle<engine::Component>> published;
}  // namespace

IPanelSwitch* IPanelSwitch::Of(engine::World& world) {
  // IPanelSwitch is not a Component, so this cross-cast needs the run-time check; a null pointer
  // stays null.
  return dynamic_cast<IPanelSwitch*>(published.In(world).get());
}

void IPanelSwitch::Publish(engine::World& world, engine::Component* controller) {
  published.In(world) = engine::Handle<engine::Component>(controller);
}

}  // namespace Velmora::Orvel::Scripts
