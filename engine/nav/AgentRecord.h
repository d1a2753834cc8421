#pragma once
// Internal to engine/nav: what the navigation mesh keeps for each agent.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class NavAgent;
class NavMesh;
class Object;
class RigidBody;
}  // namespace engine

namespace engine::detail {

struct AgentRecord {
  NavAgent* component = nullptr;
  NavMesh* mesh = nullptr;
  int index = -1;  // in the crowd, -1 while not placed on the mesh
  bool hasTarget = false;
  bool targetPending = false;  // to be asked of the crowd once the agent is placed
  bool requested = false;      // asked, and the crowd has not moved since
  Vec3 target{0, 0, 0};
  std::uint32_t targetRef = 0;  // the polygon of `target` last asked for
  bool hasWritten = false;
  Vec3 written{0, 0, 0};  // object position as read back after the last move
  // Who else moved the object since (change::Writer bits, from the change feed).
  std::uint8_t movedBy = 0;
  // What the physics may add to that before the next frame: the velocity given to the
  // object's body, from the physics time of the write.
  Vec2 bodyVelocity{0, 0};
  double writtenAt = 0;
  bool holding = false;
  Vec3 held{0, 0, 0};
  bool warnedOffMesh = false;
  // Getting free (StepAside.h): where and since when it last made headway, in the
  // crowd's terms, and until when it steps aside (-1: it does not).
  Vec3 headwayAt{0, 0, 0};
  double headwaySince = 0;
  double asideUntil = -1;
  int asideSteps = 0;  // steps aside since the last headway
  // The agent's settings as last given to the crowd (-1: not yet).
  float speed = -1, acceleration = -1, radius = -1, height = -1;
  bool stopped = false;
  float maxSpeed = 0;  // the crowd's, from those
  // The object's rigid body, looked up again only when its list of components changes:
  // a component added goes last, so the list's size and its last component tell.
  std::size_t componentCount = 0;
  const Object* lastComponent = nullptr;
  std::weak_ptr<Object> lastComponentLife;  // so that a new component at its address is not taken for it
  std::weak_ptr<Object> bodyLife;
  RigidBody* body = nullptr;
};

}  // namespace engine::detail
