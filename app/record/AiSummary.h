#pragma once
// The computer shoppers' part of the run's summary ("ai"), one entry per shopper by index:
// the goods in its cart stack when loading began (at exit if it never did), the waypoint
// groups it took, and the longest time it walked while staying within half a unit. So
// that a run shows the shoppers kept to the floor, each entry also holds the lowest height
// the shopper reached and how long it stood inside a solid (a wall, a shelf: a static
// collider that rises above the floor).
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "app/record/FloorBuckets.h"
#include "app/record/StuckTimer.h"
#include "engine/core/Math.h"
#include "game/flow/MainCanvas.h"
#include "game/shopping/PlayerController.h"

namespace engine {
class World;
}

class AiSummary {
 public:
  explicit AiSummary(engine::World& world) : world_(world) {}
  // Reads the shoppers; once per frame. `main` is the flow controller, if there is one.
  void Observe(MainCanvas* main);
  // A JSON array.
  std::string Json() const;

 private:
  struct Solid {
    engine::Vec3 min, max;
  };
  struct Shopper {
    int index = 0;
    engine::Handle<PlayerController> controller;
    std::size_t goods = 0;
    bool goodsAtLoading = false;
    std::size_t groups = 0;
    StuckTimer stuck;
    float lowestY = std::numeric_limits<float>::infinity();
    double insideSolidSeconds = 0;
  };
  void FindShoppers();
  bool InsideSolid(const engine::Vec3& p) const;

  engine::World& world_;
  std::uint64_t sceneLoad_ = std::numeric_limits<std::uint64_t>::max();
  std::vector<Shopper> shoppers_;
  std::vector<Solid> solids_;
  FloorBuckets nearSolids_;  // shoppers are tested every frame
  double lastTime_ = 0;
};
