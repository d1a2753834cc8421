#pragma once
// The truck of the loading bay. The game flow controller drives it through the drive
// command (motor, brake); the wheels take it from there.
#include "engine/core/Component.h"

namespace Velmora::Orvel::Scripts {

class Truck : public engine::Component {
  ENGINE_COMPONENT(Truck)
 public:
  // Drive command, designed for 0..1 and not clamped. A brake above 0.05 brakes and cuts
  // the drive.
  float brake = 0;
  float motor = 0;
  float maxMotor = 1000;  // drive torque per wheel at full throttle
};

}  // namespace Velmora::Orvel::Scripts
