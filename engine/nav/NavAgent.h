#pragma once
// Walks its object over the navigation mesh towards a destination, avoiding other agents.
// The object is placed on the mesh surface (plus `baseOffset`) after each frame's
// updates. A speed of 0, or isStopped, holds the agent where it is.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMesh;
namespace detail {
struct AgentRecord;
}

class NavAgent : public Component {
  ENGINE_COMPONENT(NavAgent)
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;
  float stoppingDistance = 0.0f;
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;

  // Heads for the point of the mesh nearest `target`. False when no mesh point is near.
  bool SetDestination(const Vec3& target);
  void ResetPath();
  // Where the agent is going (on the mesh), and whether it is going anywhere.
  Vec3 destination() const;
  bool hasPath() const;
  // Distance left along the path; infinite when it is not known yet.
  float remainingDistance() const;
  Vec3 velocity() const;
  bool isOnNavMesh() const;
  // Places the agent (and its object) at once, dropping nothing but its momentum.
  void Warp(const Vec3& position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;
  NotCopied<detail::AgentRecord*> record_;
};

}  // namespace engine
