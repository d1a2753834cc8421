#pragma once
// The scene's sun: light travels along its object's forward axis. Without one the
// renderer uses a light from above and behind the default camera.
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class DirectionalLight : public Component {
  ENGINE_COMPONENT(DirectionalLight)

 public:
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambient = Color{0.35f, 0.35f, 0.38f, 1.0f};
};

}  // namespace engine
