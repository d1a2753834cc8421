#include "game/scene/RisingLabel.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace {
constexpr float kSpread = 80;  // canvas units between neighbouring labels
}

void RisingLabel::OnUpdate() {
  auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  if (!placed_) {
    startY_ = rect ? rect->anchoredPosition.y : 0;
    // Labels made together stand side by side instead of on top of each other.
    if (rect) rect->anchoredPosition.x += kSpread * static_cast<float>(sceneObject().siblingIndex() % 3 - 1);
    placed_ = true;
  }
  age_ += world().clock().frameDeltaTime();
  const float t = seconds > 0 ? std::min(1.0f, age_ / seconds) : 1.0f;
  if (rect) rect->anchoredPosition.y = startY_ + rise * t * (2 - t);  // slowing down as it goes
  // The text keeps the colour it was given; only its opacity goes. Fading starts halfway.
  const float alpha = std::clamp(2 - 2 * t, 0.0f, 1.0f);
  for (auto* label : sceneObject().GetComponentsInChildren<engine::TextLabel>()) label->color.a = alpha;
  if (t >= 1) world().Destroy(&sceneObject());
}
