#pragma once
// Turns a pushed object's direction over at a fixed period, so that it rises and falls.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/TextLabel3D.h"
#include "game/shopping/PhysisControl.h"

class PushFlipper : public engine::Component {
  ENGINE_COMPONENT(PushFlipper)
 public:
  engine::Handle<PhysisControl> target;
  engine::Handle<engine::TextLabel3D> label;  // shows the direction, if set
  float period = 1.6f;                        // seconds between two turns

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  void Show();
  float elapsed_ = 0;
};
