/*
 * Projects a world point through a camera and moves the element's pivot there, leaving it alone
 * when target, camera or rectangle is missing.
 */
#include "game/scene/UiWorldAnchor.h"

#include "engine/ui/RectTransform.h"

void UiWorldAnchor::Place() {
  engine::SceneObject* t = target.get();
  engine::Camera* cam = camera ? camera.get() : engine::Camera::Main(world());
  auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  if (!t || !cam || !rect) return;
  const engine::Vec3 screen = cam->WorldToScreenPoint(t->transform().position() + offset);
  if (screen.z <= 0) return;
  rect->MovePivotTo(screen.x, screen.y);
}
