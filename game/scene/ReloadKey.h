#pragma once
// Reloads the scene on the R key, so that a demonstration can be watched again.
#include "engine/core/Component.h"

class ReloadKey : public engine::Component {
  ENGINE_COMPONENT(ReloadKey)
 public:
  void OnUpdate() override;
};
