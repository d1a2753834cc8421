#pragma once
// What the shopping floor needs of the game flow, which sits above it: whether the
// shopping phase is being played, and the score pop-up template the flow publishes for
// the shelves. The flow controller on "Canvas" answers it.
namespace engine {
class SceneObject;
class World;
}  // namespace engine

class IShoppingFlow {
 public:
  virtual bool IsGamePlaying() const = 0;
  virtual engine::SceneObject* ScorePopupTemplate() const = 0;

  // The flow controller on the object "Canvas", or nullptr.
  static IShoppingFlow* Find(engine::World& world);

 protected:
  ~IShoppingFlow() = default;
};
