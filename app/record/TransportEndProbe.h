#pragma once
// Hears the end of loading on the game's event hub, in the same delivery as the truck
// that sums its score, for the run's summary. The app adds one to every load of the scene.
#include <functional>

#include "engine/core/Component.h"
#include "game/framework/EventMessage.h"

class TransportEndProbe : public engine::Component {
  ENGINE_COMPONENT(TransportEndProbe)
 public:
  void OnCreate() override;

  std::function<void()> onTransportEnd;

 private:
  void Heard(const Velmora::Orvel::Scripts::EventMessagePtr& message);
};
