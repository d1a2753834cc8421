#pragma once
// A filled rectangle, or a sprite (a resource path) tinted by `color`.
#include <string>

#include "engine/ui/UiGraphic.h"

namespace engine {

class Image : public UiGraphic {
  ENGINE_COMPONENT(Image)
 public:
  std::string sprite;

  void AppendTo(UiDrawList& list, const UiFrame& frame) const override;
};

}  // namespace engine
