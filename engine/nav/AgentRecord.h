#pragma once
// Internal to engine/nav: what the navigation mesh keeps for each agent.
#include "engine/core/Math.h"

namespace engine {
class NavAgent;
class NavMesh;
}  // namespace engine

namespace engine::detail {

struct AgentRecord {
  NavAgent* component = nullptr;
  NavMesh* mesh = nullptr;
  int index = -1;  // in the crowd, -1 while not placed on the mesh
  bool hasTarget = false;
  bool targetPending = false;
  Vec3 target{0, 0, 0};
  bool hasWritten = false;
  Vec3 written{0, 0, 0};  // object position as read back after the last move
  bool holding = false;
  Vec3 held{0, 0, 0};
  bool warnedOffMesh = false;
  // Crowd parameters last given.
  float maxSpeed = -1, maxAcceleration = -1, radius = -1, height = -1;
};

}  // namespace engine::detail
