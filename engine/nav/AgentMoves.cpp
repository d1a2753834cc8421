#include "engine/nav/AgentMoves.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/nav/AgentRecord.h"
#include "engine/nav/NavAgent.h"

namespace engine::detail {

AgentMoves::AgentMoves(World& world) : world_(world), reader_(world.changes().AddReader()) {}

AgentMoves::~AgentMoves() { world_.changes().RemoveReader(reader_); }

void AgentMoves::Watch(AgentRecord& a) { a.component->transform().AddWatch(); }

void AgentMoves::Unwatch(AgentRecord& a) { a.component->transform().RemoveWatch(); }

void AgentMoves::Read(const std::vector<std::unique_ptr<AgentRecord>>& agents) {
  // A few agents against every change of the frame: each asks about its own chain.
  constexpr std::uint8_t kPlaced = change::kMoved | change::kReparented;
  ChangeFeed& feed = world_.changes();
  feed.ReadAbout(reader_, [&] {
    for (const auto& a : agents) a->movedBy |= feed.WritersOnOrAbove(a->component->transform(), kPlaced);
  });
}

bool AgentMoves::TakeDrift(AgentRecord& a, double physicsTime, Vec2& drift) {
  const std::uint8_t movedBy = std::exchange(a.movedBy, 0) & (change::kByGame | change::kByPhysics);
  if (a.index < 0 || !a.hasWritten || movedBy == 0) return false;
  const Vec3 now = a.component->transform().position();
  const Vec2 moved(now.x - a.written.x, now.z - a.written.z);
  const float since = static_cast<float>(physicsTime - a.writtenAt);
  // The walk given to the body explains a move only where the body moved it.
  drift = (movedBy & change::kByPhysics) ? moved - a.bodyVelocity * since : moved;
  return true;
}

}  // namespace engine::detail
