#pragma once
// The score pop-up template: a 3D text on the first child, which rises and fades and then
// removes the pop-up through Score::DestoryScoreNum. It rises straight up the screen (along
// the main camera's up), and one made while an older one is still close to its start
// stacks above it instead of printing over it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

class ScorePopupMotion : public engine::Component {
  ENGINE_COMPONENT(ScorePopupMotion)
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  float duration = 1.0f;  // seconds
  float rise = 1.5f;      // units over the whole animation
  float spacing = 0.8f;    // units between stacked pop-ups, along the rise

 private:
  void StackAboveOthers();

  float age_ = 0;
  bool placed_ = false;
  engine::Vec3 up_{0, 1, 0};
};

namespace store {
engine::SceneObject* BuildScorePopupTemplate(engine::World& world);
}
