#pragma once
// Keeps returned scene objects, inactive and grouped by name under its own object, and
// hands them out again before making new copies.
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class PoolManager : public engine::Component {
  ENGINE_COMPONENT(PoolManager)

 public:
  // The world's pool set up most recently; nullptr before any (there is no lazy creation).
  static PoolManager* Instance();

  // An active object named like `node`: the one returned longest ago, else a new copy
  // of `node` (named exactly like it; active as the template is). With a parent, the
  // object is attached to it keeping its world placement. A reused object keeps the
  // position it had when it was returned.
  engine::SceneObject* GetNode(const engine::SceneObject& node, engine::SceneObject* parent = nullptr);
  // Takes `node` back: under the pool's object, inactive, last in its name's queue.
  // Each object is returned once; a second return lists it twice.
  void SetNode(engine::SceneObject& node);

  void OnCreate() override;

 private:

  std::unordered_map<std::string, std::deque<engine::Handle<engine::SceneObject>>> nodePoolList;
};
