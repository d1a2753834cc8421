#pragma once
// The summary's "cart": what the player gathered by the end of the shopping phase (goods,
// count per kind, layers of the stack and its highest level in use, how many shelves gave
// goods, their score), and the
// widest the tower leaned: the largest horizontal distance, at any frame, of a goods
// item in the player's cart from the cart model.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"

class MainCanvas;

class CartSummary {
 public:
  explicit CartSummary(engine::World& world) : world_(world) {}

  // Looks at the game once per frame.
  void Observe(MainCanvas* main);
  // The "cart" object of the summary, as JSON.
  std::string Json() const;

  double maxSpread() const { return maxSpread_; }
  bool gathered() const { return gathered_.has_value(); }

 private:
  struct Gathered {
    int goods = 0;
    std::map<std::string, int> kinds;
    int layers = 0;
    int topLevel = -1;  // the highest level holding goods
    int shelves = 0;
    long long score = 0;
  };
  void NoteShelves();
  // The player's cart model, found by name once per player.
  const engine::SceneObject* CartOf(engine::SceneObject& player);
  void Gather(MainCanvas& main);

  engine::World& world_;
  // The shelf each goods item stood on when play began.
  std::unordered_map<const void*, int> shelfOf_;
  bool shelvesNoted_ = false;
  double maxSpread_ = 0;
  // The player's goods as the stack last held them, looked up again when their number
  // changes: the spread is watched every frame.
  std::vector<engine::Handle<engine::SceneObject>> watched_;
  std::size_t watchedCount_ = 0;
  engine::Handle<engine::SceneObject> cartOf_;
  engine::Handle<engine::SceneObject> cart_;
  std::optional<Gathered> gathered_;
};
