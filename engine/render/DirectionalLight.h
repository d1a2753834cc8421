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
  // With the ambient term a face turned to the light comes out close to its own colour.
  float intensity = 0.65f;
  Color ambient = Color{0.4f, 0.4f, 0.42f, 1.0f};

  // Registered with the world's DrawableRegistry while enabled on an active object.
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
