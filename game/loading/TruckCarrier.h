#pragma once
// The cargo volume of the truck: a trigger collider whose enter and exit notifications go
// to two callbacks (an unset one ignores them). The truck sets them.
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace Velmora::Orvel::Scripts {

class TruckCarrier : public engine::Component {
  ENGINE_COMPONENT(TruckCarrier)
 public:
  std::function<void(engine::Collider& other)> onTriggerEnter;
  std::function<void(engine::Collider& other)> onTriggerExit;

  void OnTriggerEnter(engine::Collider& other) override {
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override {
    if (onTriggerExit) onTriggerExit(other);
  }
};

}  // namespace Velmora::Orvel::Scripts
