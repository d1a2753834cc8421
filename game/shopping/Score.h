#pragma once
// On the score pop-up template. The pop-up's own animation removes it at its end.
#include "engine/core/Component.h"

class Score : public engine::Component {
  ENGINE_COMPONENT(Score)
 public:
  // Destroys the pop-up's own object.
  void DestoryScoreNum();
};
