#pragma once
// The root of a screen-space UI. Its elements are laid out in canvas units and drawn at
// `scaleFactor()` screen pixels per unit. Canvases draw by sortingOrder (higher on top),
// then by creation; a canvas inside another canvas is part of the outer one.
#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component, public KindMark<kinds::kCanvas, Canvas> {
  ENGINE_COMPONENT(Canvas)
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  float referenceWidth = 1080;
  float referenceHeight = 1920;
  // 0 matches the screen's width to the reference width, 1 the heights; in between, a
  // logarithmic blend of the two.
  float matchWidthOrHeight = 0.5f;
  // On a screen taller than wide, this reference and match instead, when the width is set:
  // a layout made for a wide screen would otherwise shrink to fit the narrow side.
  float portraitReferenceWidth = 0;
  float portraitReferenceHeight = 0;
  float portraitMatchWidthOrHeight = 0;
  float constantScale = 1;  // used by ConstantPixelSize
  int sortingOrder = 0;

  // Pixels per canvas unit on a screen of this size.
  float ScaleFor(float screenWidth, float screenHeight) const;
  // On the UI system's current screen.
  float scaleFactor() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
