#pragma once
// A short-lived label: it rises and fades out, then removes its object. The truck's
// "+N" / "-N" labels are made from a template carrying one.
#include "engine/core/Component.h"

class RisingLabel : public engine::Component {
  ENGINE_COMPONENT(RisingLabel)
 public:
  float seconds = 1.2f;  // life time, scaled
  float rise = 70;       // canvas units travelled upward over that time

  void OnUpdate() override;

 private:
  float age_ = 0;
  float startY_ = 0;
  bool placed_ = false;
};
