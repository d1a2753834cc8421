#pragma once
// Ownership: controllers are components of the scene; the system only lists the enabled
// ones, and its pass writes the poses their motions and hand goals give.
//
// The animation pass of a world (world.Service<AnimationSystem>()), in the Animation
// stage: for each enabled controller on an active object, in the order they were
// enabled, its procedural motions, then OnHandGoals(0) on every component of its object,
// then the hand goals are applied. While nothing draws the world, controllers that cull
// then are skipped.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

class AnimationController;

class AnimationSystem {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void Register(AnimationController& controller);
  void Unregister(AnimationController& controller);
  // Runs the pass once (the Animation stage does this every frame).
  void RunPass();

 private:
  World* world_;
  HookId hook_ = 0;
  std::vector<Handle<AnimationController>> controllers_;
  std::vector<Handle<AnimationController>> scratch_;  // the pass's copy of controllers_
  int running_ = 0;                                   // passes under way
};

}  // namespace engine
