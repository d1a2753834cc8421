#pragma once
// Ownership: while an agent walks, the crowd owns its position and places the agent's
// object there every frame; a move of the object by someone else, as the world's change
// feed tells (the game's whole, the body's beyond the walk it was given), is handed back to
// the crowd (a small one slides the agent, a far one re-places it).
//
// The navigation mesh of a world (a World service: world.Service<NavMesh>()), baked from
// the scene's static colliders when a scene has loaded, and again on request. It owns the
// crowd that moves every NavAgent once per frame, after the frame's updates and routines.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"

namespace engine {

class NavAgent;

class NavMesh {
 public:
  explicit NavMesh(World& world);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  NavBuildSettings settings;

  // Bakes from every enabled, non-trigger collider without a rigid body.
  bool Build();
  bool Build(const NavGeometry& geometry);
  bool built() const;
  // The last build was tried and failed (no memory, no walkable floor): agents stand still.
  bool failed() const;
  // The static colliders' triangles, as Build() sees them.
  NavGeometry CollectStaticGeometry() const;

  // The mesh point nearest `position` within `maxDistance`.
  std::optional<Vec3> SamplePosition(const Vec3& position, float maxDistance) const;

  // The navigation step: moves the agents by `dt` scaled seconds, once per frame after the
  // updates and routines (the frame calls it with its frame time).
  //
  // Needs: every agent moved along its path by the crowd, its object placed where the crowd
  // put it, and a move made by someone else (the game, a push) handed back to the crowd.
  // Assumes: each agent's transform is watched, so the world's change feed lists every move
  // of it or above it with who wrote it (the crowd, the physics, the game); the mesh does
  // not change while agents are on it (a rebuild places them again).
  // Algorithm:
  //   1. Read the change feed: who else moved each agent since the crowd wrote it.
  //   2. Prepare each agent: a drift from where it was written (the game's move whole, its
  //      body's beyond the walk given it) slides it along the surface when small and
  //      re-places it when large; new agents are placed; changed settings and targets go
  //      to the crowd.
  //   3. Run the crowd in steps of at most kMaxCrowdStep; held agents stay where they are.
  //   4. Apply: write each agent's position and velocity back to its object and body, as
  //      navigation's writes in the feed.
  // Data structures: `agents` (one AgentRecord each: the crowd's index, what was written
  // and when, who else moved it, the settings the crowd has), the crowd and its queries.
  void Update(float dt);
  int agentCount() const;

  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);

 private:
  friend class NavAgent;
  bool SetAgentDestination(NavAgent& agent, const Vec3& target);
  void ResetAgentPath(NavAgent& agent);
  float AgentRemaining(const NavAgent& agent) const;
  Vec3 AgentVelocity(const NavAgent& agent) const;
  void WarpAgent(NavAgent& agent, const Vec3& position);

  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
  HookId loadedHook_ = 0;
  HookId frameHook_ = 0;
};

}  // namespace engine
