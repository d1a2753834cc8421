#pragma once
// Internal to engine/nav: who moved each agent's object since navigation last looked, read
// from the world's change feed. Navigation's own writes are told apart from those of the
// physics (the agent's body) and of the game, so that it never guesses which it was.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ChangeFeed.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}  // namespace engine

namespace engine::detail {

struct AgentRecord;

class AgentMoves {
 public:
  explicit AgentMoves(World& world);
  ~AgentMoves();
  AgentMoves(const AgentMoves&) = delete;
  AgentMoves& operator=(const AgentMoves&) = delete;

  void Watch(AgentRecord& a);
  void Unwatch(AgentRecord& a);
  // Adds to each agent's movedBy the writers of the moves listed since the last read on or
  // above its transform.
  void Read(const std::vector<std::unique_ptr<AgentRecord>>& agents);
  // Sideways, how far someone else moved a placed agent's object from where navigation put
  // it since: the game's move whole, its body's beyond the walk navigation gave the body.
  // False when nobody else moved it. Clears movedBy either way.
  static bool TakeDrift(AgentRecord& a, double physicsTime, Vec2& drift);

 private:
  World& world_;
  ChangeFeed::Reader reader_;
};

}  // namespace engine::detail
