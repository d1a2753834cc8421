#pragma once
// Text placed in the world at its object's position, always facing the camera, drawn
// over the meshes of the camera that sees it.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class TextLabel3D : public Component {
  ENGINE_COMPONENT(TextLabel3D)

 public:
  std::string text;  // UTF-8
  Color color = Color::White();
  float size = 1.0f;  // height of a line in world units
  // Readability over busy backgrounds, set per label; both off by default.
  float outlineWidth = 0;  // in pixels at the drawn size
  Color outlineColor = Color::Black();
  bool dropShadow = false;

  // Registered with the world's DrawableRegistry while enabled on an active object.
  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace engine
