#include "game/scene/ModelOverUi.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

void ModelOverUi::Place() {
  engine::Camera* cam = camera.get();
  auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  if (!cam || !rect) return;
  const engine::UiFrame f = rect->frame();
  const engine::Vec3 at = cam->ScreenToWorldPoint({f.originX, f.originY, distance});
  // World units per screen pixel at that distance, times screen pixels per canvas unit.
  const float perPixel = 2 * distance * cam->TanHalfFov() /
                         static_cast<float>(world().Service<engine::UiSystem>().screenHeight());
  const engine::Vec3& own = transform().localScale();
  const float ownX = own.x != 0 ? f.scaleX / own.x : f.scaleX;  // the canvas scale above this element
  auto& tr = transform();
  tr.SetPosition(at);
  tr.SetRotation(cam->transform().rotation() * engine::EulerToQuat(tilt));
  // The element's own scale also scales its rectangle on the UI; keep it uniform.
  const float s = perPixel * ownX;
  auto* parent = tr.parent();
  const engine::Vec3 parentScale = parent ? parent->lossyScale() : engine::Vec3{1, 1, 1};
  tr.SetLocalScale({s / parentScale.x, s / parentScale.y, s / parentScale.z});
}
