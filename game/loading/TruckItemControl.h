#pragma once
// A marker the scene may put on goods loaded into the truck; it has no behaviour.
#include "engine/core/Component.h"

class TruckItemControl : public engine::Component {
  ENGINE_COMPONENT(TruckItemControl)
};
