#pragma once
// UTF-8 text inside the element's rectangle. fontSize is in canvas units, so it scales
// with the canvas like everything else.
#include <string>

#include "engine/ui/UiGraphic.h"

namespace engine {

class TextLabel : public UiGraphic {
  ENGINE_COMPONENT(TextLabel)
 public:
  TextLabel() { color = UiColor{0.196f, 0.196f, 0.196f, 1}; }

  std::string text;
  float fontSize = 28;
  float portraitFontSize = 0;  // on a portrait screen (UiFrame::portrait); 0: fontSize
  UiHorizontalAlign horizontalAlign = UiHorizontalAlign::Left;
  UiVerticalAlign verticalAlign = UiVerticalAlign::Top;
  bool wrap = true;
  // Readability over busy backgrounds, set per label; both off by default.
  float outlineWidth = 0;  // canvas units
  UiColor outlineColor{0, 0, 0, 1};
  bool dropShadow = false;

  void AppendTo(UiDrawList& list, const UiFrame& frame) const override;
};

}  // namespace engine
