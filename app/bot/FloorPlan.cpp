/*
 * Finds walking routes over a shop floor laid out as a grid of square cells. FromScene marks the
 * cells too close to a standing obstacle; Route moves both ends to free cells, runs an A* search
 * between them and drops the corners that a straight walk makes needless. Points are Vec2 values
 * whose y is the world's z. The search's arrays are shared and reused by the const methods, so one
 * plan must not run two searches at the same time.
 */
#include "app/bot/FloorPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>

#include "engine/physics/BoxCollider.h"

using engine::Vec2;
using engine::Vec3;

FloorPlan FloorPlan::FromScene(engine::World& world, Vec2 min, Vec2 max, float cell, float clearance) {
  FloorPlan plan;
  plan.min_ = min;
  plan.cell_ = cell;
  // Rounded up so that a part cell at the edge is covered (10.2 wide with cells of 0.25 gives 41),
  // and at least one cell.
  plan.width_ = std::max(1, static_cast<int>(std::ceil((max.x - min.x) / cell)));
  plan.depth_ = std::max(1, static_cast<int>(std::ceil((max.y - min.y) / cell)));
  plan.blocked_.assign(static_cast<std::size_t>(plan.width_ * plan.depth_), 0);
  for (auto* box : world.FindObjectsOfType<engine::BoxCollider>()) {
    // A box that is switched off, is a trigger or hangs on a rigid body does not count as a fixed
    // obstacle.
    if (!box->enabled() || box->isTrigger || box->attachedRigidBody()) continue;
    const auto& t = box->transform();
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the number choose the corner: 5 is binary 101 and gives (+0.5, -0.5,
      // +0.5). The bounds follow the world's axes, so a turned box blocks more than its own
      // outline.
      const Vec3 sign(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
      const Vec3 p = t.TransformPoint(box->center.value() + sign * box->size.value());
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    if (hi.y <= 0.1f) continue;  // the floor itself
    for (int iz = plan.CellZ(lo.z - clearance); iz <= plan.CellZ(hi.z + clearance); ++iz)
      for (int ix = plan.CellX(lo.x - clearance); ix <= plan.CellX(hi.x + clearance); ++ix) {
        if (ix < 0 || iz < 0 || ix >= plan.width_ || iz >= plan.depth_) continue;
        const Vec2 c = plan.Centre(ix, iz);
        // Distance from the cell's centre to the rectangle, 0 on an axis where the centre lies
        // within it. With a clearance of 0.3, a centre 0.2 and 0.3 away past a corner gives 0.13
        // against 0.09 and stays free.
        const float dx = std::max({lo.x - c.x, 0.0f, c.x - hi.x}), dz = std::max({lo.z - c.y, 0.0f, c.y - hi.z});
        if (dx * dx + dz * dz <= clearance * clearance) plan.blocked_[static_cast<std::size_t>(plan.Index(ix, iz))] = 1;
      }
  }
  return plan;
}

// floor, not a plain cast: a point just below the minimum has to fall in cell -1, outside the
// plan, and a cast would put it in cell 0.
int FloorPlan::CellX(float x) const { return static_cast<int>(std::floor((x - min_.x) / cell_)); }
int FloorPlan::CellZ(float z) const { return static_cast<int>(std::floor((z - min_.y) / cell_)); }
Vec2 FloorPlan::Centre(int ix, int iz) const {
  return {min_.x + (static_cast<float>(ix) + 0.5f) * cell_, min_.y + (static_cast<float>(iz) + 0.5f) * cell_};
}

bool FloorPlan::CellBlocked(int ix, int iz) const {
  // Everything outside the plan counts as blocked, which keeps searches and index lookups inside
  // the grid.
  if (ix < 0 || iz < 0 || ix >= width_ || iz >= depth_) return true;
  return blocked_[static_cast<std::size_t>(Index(ix, iz))] != 0;
}

bool FloorPlan::Blocked(Vec2 p) const { return CellBlocked(CellX(p.x), CellZ(p.y)); }

// Gives back p itself when no free cell lies in reach, so the caller has to test the result with
// Blocked, as Route does.
Vec2 FloorPlan::NearestFree(Vec2 p, float radius) const {
  if (!Blocked(p)) return p;
  const int reach = static_cast<int>(std::ceil(radius / cell_));
  const int cx = CellX(p.x), cz = CellZ(p.y);
  float best = std::numeric_limits<float>::max();
  Vec2 found = p;
  for (int dz = -reach; dz <= reach; ++dz)
    for (int dx = -reach; dx <= reach; ++dx) {
      if (CellBlocked(cx + dx, cz + dz)) continue;
      const Vec2 c = Centre(cx + dx, cz + dz);
      const float d = glm::distance(c, p);
      if (d < best) best = d, found = c;
    }
  return found;
}

bool FloorPlan::Clear(Vec2 a, Vec2 b) const {
  const float length = glm::distance(a, b);
  // Samples at most half a cell apart, both ends included: a length of 1 with cells of 0.25 takes
  // 8 steps and 9 points.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.5f))));
  for (int i = 0; i <= steps; ++i)
    if (Blocked(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)))) return false;
  return true;
}

std::vector<Vec2> FloorPlan::Route(Vec2 from, Vec2 to) const {
  const Vec2 start = NearestFree(from), goal = NearestFree(to);
  if (Blocked(start) || Blocked(goal)) return {};
  const int startIndex = Index(CellX(start.x), CellZ(start.y)), goalIndex = Index(CellX(goal.x), CellZ(goal.y));
  SearchCells(startIndex, goalIndex);
  // -1 means that the search did not get to the goal, except at the start cell, which carries -1
  // itself and ends the walk back below.
  if (search_.Came(goalIndex) < 0 && goalIndex != startIndex) return {};
  std::vector<Vec2> cells;
  for (int at = goalIndex; at >= 0; at = search_.Came(at)) cells.push_back(Centre(at % width_, at / width_));
  std::reverse(cells.begin(), cells.end());
  cells.back() = goal;
  // Straighten: keep a corner only where the straight line stops being clear.
  std::vector<Vec2> route;
  // Begins at the caller's real position, not at the start cell. If that position is blocked, the
  // first line fails and the start cell becomes the first corner.
  Vec2 anchor = from;
  for (std::size_t i = 1; i < cells.size(); ++i)
    if (!Clear(anchor, cells[i])) {
      route.push_back(cells[i - 1]);
      anchor = cells[i - 1];
    }
  route.push_back(goal);
  return route;
}

float FloorPlan::Search::Cost(int i) const {
  const auto u = static_cast<std::size_t>(i);
  return mark[u] == current ? cost[u] : std::numeric_limits<float>::max();
}

int FloorPlan::Search::Came(int i) const {
  const auto u = static_cast<std::size_t>(i);
  return mark[u] == current ? came[u] : -1;
}

void FloorPlan::Search::Reach(int i, float c, int from) {
  const auto u = static_cast<std::size_t>(i);
  mark[u] = current, cost[u] = c, came[u] = from;
}

// A binary heap, as std::priority_queue keeps it, on a kept vector.
void FloorPlan::Search::Push(float f, int i) {
  open.push_back({f, i});
  std::push_heap(open.begin(), open.end(), std::greater<>());
}

float FloorPlan::Heuristic(int ix, int iz, int goalIndex) const {
  const int gx = goalIndex % width_, gz = goalIndex / width_;
  return std::hypot(static_cast<float>(ix - gx), static_cast<float>(iz - gz));
}

void FloorPlan::SearchCells(int startIndex, int goalIndex) const {
  // The search's numbers are kept from one search to the next (the bot plans several
  // routes at a time): a cell's cost and origin count only under this search's mark.
  Search& s = search_;
  // New or resized arrays begin with mark 0, which no search uses as its number. When the counter
  // comes round to 0, the marks are cleared and it goes on at 1, so old entries cannot pass for
  // present ones.
  if (s.mark.size() != blocked_.size()) s = Search{}, s.mark.assign(blocked_.size(), 0);
  if (++s.current == 0) std::fill(s.mark.begin(), s.mark.end(), 0), s.current = 1;
  s.cost.resize(blocked_.size());
  s.came.resize(blocked_.size());
  s.open.clear();
  s.Reach(startIndex, 0, -1);
  s.Push(Heuristic(startIndex % width_, startIndex / width_, goalIndex), startIndex);
  while (!s.open.empty()) {
    const auto [f, at] = s.open.front();
    std::pop_heap(s.open.begin(), s.open.end(), std::greater<>());
    s.open.pop_back();
    // Ends when the goal leaves the heap, not when it is first reached, because a cheaper way to
    // it may still turn up in between.
    if (at == goalIndex) break;
    const int ix = at % width_, iz = at / width_;
    const float here = s.Cost(at);
    // Cells are pushed again when a cheaper way is found, and the old entry stays in the heap. One
    // pushed at cost 3 and later reached at 2.4142 is skipped here; the small margin allows for
    // float rounding.
    if (f - Heuristic(ix, iz, goalIndex) > here + 1e-3f) continue;  // a stale entry
    VisitNeighbours(ix, iz, here, goalIndex);
  }
}

// The eight cells around, a diagonal only where both cells beside it are free too.
void FloorPlan::VisitNeighbours(int ix, int iz, float here, int goalIndex) const {
  Search& s = search_;
  const int at = Index(ix, iz);
  for (int dz = -1; dz <= 1; ++dz)
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx == 0 && dz == 0) || CellBlocked(ix + dx, iz + dz)) continue;
      // Without this a route would cut across the corner of an obstacle.
      if (dx != 0 && dz != 0 && (CellBlocked(ix + dx, iz) || CellBlocked(ix, iz + dz))) continue;
      const int next = Index(ix + dx, iz + dz);
      const float step = here + (dx != 0 && dz != 0 ? 1.4142f : 1.0f);
      if (step < s.Cost(next)) {
        s.Reach(next, step, at);
        s.Push(step + Heuristic(ix + dx, iz + dz, goalIndex), next);
      }
    }
}

// from is a copy that moves along the route, so the first stretch counts from the caller's
// position; an empty route gives 0.
float FloorPlan::Length(Vec2 from, const std::vector<Vec2>& route) {
  float total = 0;
  for (const Vec2& p : route) total += glm::distance(from, p), from = p;
  return total;
}
