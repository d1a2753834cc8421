#pragma once
// Ownership: while an agent walks, the crowd owns its position and places the agent's
// object there every frame; a move of the object that the body's own motion does not
// explain is handed back to the crowd (a small one slides the agent, a far one re-places it).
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

  // Moves the agents by `dt` scaled seconds (the frame calls it with its frame time).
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
