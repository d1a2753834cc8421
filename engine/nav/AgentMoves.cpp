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

void AgentMoves::Read() {
  constexpr std::uint8_t kPlaced = change::kMoved | change::kReparented;
  world_.changes().Read(reader_, [this](const ChangeFeed::Entry& e) {
    if (e.kinds & kPlaced) MarkBelow(e.transform->sceneObject(), e.writers);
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

void AgentMoves::MarkBelow(const SceneObject& object, std::uint8_t writers) {
  // Only branches with watches below them; only objects with watches of their own.
  const std::uint32_t watched = object.transform().watchedBelow();
  std::uint32_t below = 0;
  for (const auto& child : object.childList()) {
    if (below == watched) return;
    if (const std::uint32_t n = child->transform().watchedBelow()) below += n, MarkBelow(*child, writers);
  }
  if (below == watched) return;
  for (const auto& component : object.components())
    if (auto* agent = dynamic_cast<NavAgent*>(component.get()))
      if (AgentRecord* a = *agent->record_) a->movedBy |= writers;
}

}  // namespace engine::detail
