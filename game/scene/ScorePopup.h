#pragma once
// The score pop-up template: a 3D text on the first child, which rises and fades and then
// removes the pop-up through Score::DestoryScoreNum.
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class ScorePopupMotion : public engine::Component {
  ENGINE_COMPONENT(ScorePopupMotion)
 public:
  void OnUpdate() override;

  float duration = 1.0f;  // seconds
  float rise = 1.5f;      // units over the whole animation

 private:
  float age_ = 0;
};

namespace store {
engine::SceneObject* BuildScorePopupTemplate(engine::World& world);
}
