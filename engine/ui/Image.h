#pragma once
// A filled rectangle, or a sprite (a resource path) tinted by `color`.
#include <string>

#include "engine/ui/UiGraphic.h"

namespace engine {

class Image : public UiGraphic {
  ENGINE_COMPONENT(Image)
 public:
  std::string sprite;
  // A model file ("models/ToyRabbit.glb") drawn as the icon instead of the sprite, rendered
  // once into a cached texture by the drawing module; nothing is drawn headless.
  std::string model;

  void AppendTo(UiDrawList& list, const UiFrame& frame) const override;
};

}  // namespace engine
