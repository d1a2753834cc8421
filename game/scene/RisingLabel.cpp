#include "game/scene/RisingLabel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

// Older labels under the same parent that this one would print over start it higher:
// from the lowest up, each that is within a spacing of the start moves the start above it.
void RisingLabel::StackAboveSiblings() {
  auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  startY_ = rect ? rect->anchoredPosition.y : 0;
  const engine::SceneObject* parent = sceneObject().parent();
  if (!rect || !parent) return;
  std::vector<float> taken;
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    const engine::SceneObject* other = parent->child(i);
    const auto* label = other->GetComponent<RisingLabel>();
    const auto* otherRect = other->GetComponent<engine::RectTransform>();
    if (other != &sceneObject() && label && label->placed_ && otherRect && other->activeSelf())
      taken.push_back(otherRect->anchoredPosition.y);
  }
  std::sort(taken.begin(), taken.end());
  for (float y : taken)
    if (std::abs(y - startY_) < spacing) startY_ = y + spacing;
  rect->anchoredPosition.y = startY_;
}

void RisingLabel::OnUpdate() {
  auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  if (!placed_) {
    StackAboveSiblings();
    placed_ = true;
  }
  age_ += world().clock().frameDeltaTime();
  const float t = seconds > 0 ? std::min(1.0f, age_ / seconds) : 1.0f;
  if (rect) rect->anchoredPosition.y = startY_ + rise * t * (2 - t);  // slowing down as it goes
  // The text keeps the colour it was given; only its opacity goes. Fading starts halfway.
  const float alpha = std::clamp(2 - 2 * t, 0.0f, 1.0f);
  for (auto* label : sceneObject().GetComponentsInChildren<engine::TextLabel>()) {
    label->color.a = alpha;
    label->outlineColor.a = alpha;
  }
  if (t >= 1) world().Destroy(&sceneObject());
}
