#pragma once
// On a cart-stack root: appends hinged layers when the stack runs short of them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class HingeController : public engine::Component {
  ENGINE_COMPONENT(HingeController)
 public:
  HingeController() = default;
  explicit HingeController(engine::SceneObject* layerTemplate) : HingeLayer(layerTemplate) {}

  // One more layer on top of the stack (see CartStack::AddHingeLayer). Without a layer
  // template it logs a warning and adds nothing.
  void AddHingeLayer();

  // Scene link: the template of one layer, a rigid body with a hinge joint.
  engine::Handle<engine::SceneObject> HingeLayer;
};
