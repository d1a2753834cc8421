#pragma once
// Puts a scrollbar back to its default value: before the first frame, and whenever a UI
// control bound to SetDefaultValue asks.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Scrollbar.h"

class TempUIControl : public engine::Component {
  ENGINE_COMPONENT(TempUIControl)
 public:
  // Set by the scene.
  engine::Handle<engine::Scrollbar> TruckScrollbar;
  float defaultValue = 0;  // 0..1

  void SetDefaultValue();
  void OnFirstFrame() override { SetDefaultValue(); }
};
