#pragma once
// A map of where a shopper can drive, for the bot's route planning: the shop floor on a
// grid, with every static solid above the floor (walls, shelves, counters) blocked and
// widened by a clearance. Routes are searched on the grid and then straightened.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

class FloorPlan {
 public:
  // Reads the scene's static box colliders inside [min, max] (x and z).
  static FloorPlan FromScene(engine::World& world, engine::Vec2 min, engine::Vec2 max, float cell, float clearance);

  bool Blocked(engine::Vec2 p) const;
  // The free point nearest to `p` (itself when free), searched within `radius`.
  engine::Vec2 NearestFree(engine::Vec2 p, float radius = 3.0f) const;
  // Corner points from `from` to `to` (last one is `to`, or its nearest free point); empty
  // when there is no way.
  std::vector<engine::Vec2> Route(engine::Vec2 from, engine::Vec2 to) const;
  // Length of a route from `from` through its points.
  static float Length(engine::Vec2 from, const std::vector<engine::Vec2>& route);
  bool Clear(engine::Vec2 a, engine::Vec2 b) const;

 private:
  int Index(int ix, int iz) const { return iz * width_ + ix; }
  bool CellBlocked(int ix, int iz) const;
  int CellX(float x) const;
  int CellZ(float z) const;
  engine::Vec2 Centre(int ix, int iz) const;
  // The grid's A* from one cell to another; the way back is left in search_'s Came.
  void SearchCells(int startIndex, int goalIndex) const;
  void VisitNeighbours(int ix, int iz, float here, int goalIndex) const;
  float Heuristic(int ix, int iz, int goalIndex) const;

  engine::Vec2 min_{0, 0};
  float cell_ = 0.5f;
  int width_ = 0, depth_ = 0;
  std::vector<unsigned char> blocked_;

  // Route's working numbers, one per cell, valid where `mark` is the current search.
  struct Search {
    std::vector<std::uint32_t> mark;
    std::uint32_t current = 0;
    std::vector<float> cost;
    std::vector<int> came;
    std::vector<std::pair<float, int>> open;

    float Cost(int i) const;
    int Came(int i) const;
    void Reach(int i, float c, int from);
    void Push(float f, int i);
  };
  mutable Search search_;
};
