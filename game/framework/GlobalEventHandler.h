#pragma once
#include "game/framework/EventHandlerProxy.h"
#include "game/framework/GlobalEvt.h"

namespace Velmora::common {

// The game's event hub.
class GlobalEventHandler
    : public Velmora::Orvel::Scripts::EventHandlerProxy<GlobalEventHandler, GlobalEvt> {
  ENGINE_COMPONENT(GlobalEventHandler)
};

}  // namespace Velmora::common
