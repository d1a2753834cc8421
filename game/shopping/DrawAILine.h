#pragma once
// Draws its object's children as a red chain, child i to child i - 1: placed on a waypoint
// group, the way a computer shopper walks it. Only while `shown`.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldStatic.h"
#include "engine/render/LineRenderer.h"

class DrawAILine : public engine::Component {
  ENGINE_COMPONENT(DrawAILine)
 public:
  void OnFirstFrame() override;
  void OnUpdate() override { Draw(); }
  void Draw();

  // The routes are for whoever lays them out, not for players: `--show-routes` switches
  // them on in the window and in screenshots. Kept by the world, so it holds across reloads.
  static inline engine::WorldStatic<bool> shown{false};

 private:
  engine::Handle<engine::SceneObject> AILinePoint;  // its own object
  engine::Handle<engine::LineRenderer> line_;
};
