/*
 * Forwards an agent's calls to the NavMesh that keeps its walking state. OnEnable registers the
 * agent, which points record_ at its AgentRecord; OnDisable or the mesh's destructor sets it back
 * to null. Without a record the calls answer as for an agent that is not walking, and Warp just
 * moves the object.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/AgentRecord.h"
#include "engine/nav/NavMesh.h"

namespace engine {

bool NavAgent::SetDestination(const Vec3& target) {
  detail::AgentRecord* a = *record_;
  return a && a->mesh->SetAgentDestination(*this, target);
}

void NavAgent::ResetPath() {
  if (detail::AgentRecord* a = *record_) a->mesh->ResetAgentPath(*this);
}

Vec3 NavAgent::destination() const {
  const detail::AgentRecord* a = *record_;
  // Without a target this is the object's own position, not the origin.
  return a && a->hasTarget ? a->target : transform().position();
}

bool NavAgent::hasPath() const {
  const detail::AgentRecord* a = *record_;
  return a && a->hasTarget;
}

float NavAgent::remainingDistance() const {
  const detail::AgentRecord* a = *record_;
  return a ? a->mesh->AgentRemaining(*this) : 0.0f;
}

Vec3 NavAgent::velocity() const {
  const detail::AgentRecord* a = *record_;
  return a ? a->mesh->AgentVelocity(*this) : Vec3(0, 0, 0);
}

bool NavAgent::isOnNavMesh() const {
  const detail::AgentRecord* a = *record_;
  return a && a->index >= 0;
}

void NavAgent::Warp(const Vec3& position) {
  if (detail::AgentRecord* a = *record_)
    a->mesh->WarpAgent(*this, position);
  else
    transform().SetPosition(position + Vec3(0, baseOffset, 0));
}

void NavAgent::OnEnable() { world().Service<NavMesh>().Add(*this); }

void NavAgent::OnDisable() {
  // A destroyed NavMesh has already cleared record_, so a null lookup leaves nothing to undo.
  if (auto* mesh = world().FindService<NavMesh>()) mesh->Remove(*this);
}

}  // namespace engine
