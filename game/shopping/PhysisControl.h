#pragma once
// Pushes its object's rigid body up or down with a constant force every physics step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class Toward : std::int32_t { Up = 0, Down = 1, Default = 2 };

class PhysisControl : public engine::Component {
  ENGINE_COMPONENT(PhysisControl)
 public:
  Toward toward = Toward::Up;

  // Up and Default push with twice UpPhysics, Down with UpPhysics plus DownPhysics.
  void OnPhysicsStep() override;

 private:
  engine::Vec3 UpPhysics{0, 98.1f, 0};
  engine::Vec3 DownPhysics{0, -981.0f, 0};
};
