#pragma once
// A short-lived label: it rises and fades out, then removes its object. The truck's
// "+N" / "-N" labels are made from a template carrying one. A label made while an older
// sibling is still close to the start stacks above it instead of printing over it.
#include "engine/core/Component.h"

class RisingLabel : public engine::Component {
  ENGINE_COMPONENT(RisingLabel)
 public:
  float seconds = 1.2f;  // life time, scaled
  float rise = 56;       // canvas units travelled upward over that time
  float spacing = 44;    // canvas units between stacked labels

  void OnUpdate() override;
  // Where the label rests before it rises (canvas units along its parent's y).
  float startY() const { return startY_; }

 private:
  void StackAboveSiblings();

  float age_ = 0;
  float startY_ = 0;
  bool placed_ = false;
};
