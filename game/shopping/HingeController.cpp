/*
 * Checks that a layer template is set and leaves the stacking to a temporary CartStack over this
 * object.
 */
#include "game/shopping/HingeController.h"

#include "engine/platform/Log.h"
#include "game/shopping/CartStack.h"

void HingeController::AddHingeLayer() {
  auto* layerTemplate = HingeLayer.get();
  if (!layerTemplate) {
    engine::Log::Warning(sceneObject().name() + " 缺少层模板 HingeLayer");
    return;
  }
  CartStack(&sceneObject()).AddHingeLayer(*layerTemplate);
}
