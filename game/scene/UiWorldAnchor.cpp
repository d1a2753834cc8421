/*
 * Projects the target's point to the screen and moves the element's pivot there; without a target,
 * camera or rectangle nothing moves.
 */
#include "game/scene/UiWorldAnchor.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

void UiWorldAnchor::Place() {
  engine::SceneObject* t = target.get();
  engine::Camera* cam = camera ? camera.get() : engine::Camera::Main(world());
  auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  if (!t || !cam || !rect) return;
  const engine::Vec3 screen = cam->WorldToScreenPoint(t->transform().position() + offset);
  if (screen.z <= 0) return;
  float x = screen.x, y = screen.y;
  if (keepInside.x > 0 || keepInside.y > 0) {
    const auto& size = world().screen();
    const float w = static_cast<float>(size.width()), h = static_cast<float>(size.height());
    // keepInside.x must not exceed 0.5, or the bounds cross and std::clamp is undefined.
    x = std::clamp(x, w * keepInside.x, w * (1 - keepInside.x));
    // With keepInside.y at 0.1, a 1000 pixel high screen caps y at 900.
    y = std::min(y, h * (1 - keepInside.y));
  }
  rect->MovePivotTo(x, y);
}
