#pragma once
// Initialises the kit when the scene starts and publishes the device identifier; the K
// key opens the kit's real-name authentication (a tester's shortcut).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"

class SDKTest : public engine::Component {
  ENGINE_COMPONENT(SDKTest)
 public:
  // Shows the device identifier once the kit is initialised; set by the scene.
  engine::Handle<engine::TextLabel> DID;

  void OnCreate() override;
  void OnUpdate() override;
};
