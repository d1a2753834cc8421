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
  // Hemisphere ambient: faces turned up take `ambient` (the sky's light), faces turned
  // down `groundAmbient` (light thrown back by the floor), the rest a blend.
  Color ambient = Color{0.47f, 0.48f, 0.5f, 1.0f};
  Color groundAmbient = Color{0.32f, 0.31f, 0.3f, 1.0f};
  // Sun shadows; strength is how much of the sun a shadow takes away (0..1).
  bool shadows = true;
  float shadowStrength = 0.75f;
  // Shadows reach this far from the camera (metres); beyond it everything is lit.
  float shadowDistance = 40.0f;

  // Registered with the world's DrawableRegistry while enabled on an active object.
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
