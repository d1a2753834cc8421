/*
 * Computes a canvas's pixels per unit from the screen size and keeps the canvas registered with
 * the world's UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFor(float screenWidth, float screenHeight) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1;
  const bool portrait = screenHeight > screenWidth && portraitReferenceWidth > 0 && portraitReferenceHeight > 0;
  const float refW = portrait ? portraitReferenceWidth : referenceWidth;
  const float refH = portrait ? portraitReferenceHeight : referenceHeight;
  // Guards the divisions and logarithms below, which need positive sizes.
  if (refW <= 0 || refH <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  const float match = std::clamp(portrait ? portraitMatchWidthOrHeight : matchWidthOrHeight, 0.0f, 1.0f);
  // With a 1080x1920 reference and match 0.5, a 540x3840 screen gives logs -1 and 1, which blend
  // to 0 and scale 1; averaging the ratios 0.5 and 2 would give 1.25.
  const float logW = std::log2(screenWidth / refW);
  const float logH = std::log2(screenHeight / refH);
  return std::exp2(logW + (logH - logW) * match);
}

float Canvas::scaleFactor() const {
  const auto& ui = world().Service<UiSystem>();
  return ScaleFor(ui.screenWidth(), ui.screenHeight());
}

void Canvas::OnEnable() { world().Service<UiSystem>().RegisterCanvas(*this); }
void Canvas::OnDisable() {
  // Without a UiSystem there is nothing to unregister from.
  if (auto* ui = world().FindService<UiSystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace engine
