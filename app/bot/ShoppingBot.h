#pragma once
// The bot's shopping: it drives the player's shopper from shelf to shelf by dragging on
// the joystick area, as a player would, and stands in a shelf's volume while its goods
// fly into the cart. It reads the scene to plan (where shelves and walls are, how many
// goods a shelf still holds) but moves nothing itself: all it does goes through the
// scripted input.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "app/bot/FloorPlan.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/shopping/GoodsController.h"
#include "game/shopping/PlayerController.h"

class ShoppingBot {
 public:
  ShoppingBot(engine::World& world, std::uint32_t seed, int fingerId = 2);

  // Queues this frame's steering; call before each frame while the shopping phase runs.
  void BeforeFrame();
  // Lifts the steering finger (e.g. while the bot uses the pause panel).
  void Release();

  int shelvesVisited() const { return visited_; }

 private:
  struct Shelf {
    engine::Handle<GoodsController> controller;
    engine::Vec2 stand{0, 0};  // the middle of its volume
    engine::Vec2 ends[2];      // in the aisle past either end, to drive in along the shelf
    bool done = false;
  };
  bool Setup();
  // Where the thumb rests on the joystick area, measured again when the screen's size
  // changes (a window resized, a phone turned).
  void MeasureStick();
  engine::Vec2 Probe() const;  // the point the plan is made for: the shopper's feet
  int GoodsLeft(const Shelf& shelf) const;
  bool PickShelf();
  void Steer(engine::Vec2 towards);

  engine::World& world_;
  std::mt19937 random_;
  int finger_;
  bool ready_ = false;
  engine::Handle<PlayerController> player_;
  std::optional<FloorPlan> plan_;
  std::vector<Shelf> shelves_;
  int target_ = -1;
  std::vector<engine::Vec2> route_;
  bool fingerDown_ = false;
  engine::Vec2 touchAt_{0, 0};
  float radius_ = 100;
  int measuredWidth_ = 0, measuredHeight_ = 0;
  // Standing in a volume: since when, and when the shelf last handed something on.
  double arrivedAt_ = -1;
  double lastGiven_ = -1;
  int lastLeft_ = 0;
  int stuckCount_ = 0;
  // Stuck detection while driving.
  engine::Vec2 lastProbe_{0, 0};
  double lastMoveAt_ = 0;
  int visited_ = 0;
};
