#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/nav/AgentRecord.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

namespace engine {

using detail::AgentRecord;

namespace {
constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 2.0f;
// dtCrowd scatters agents on long steps: longer frames are cut into steps this long.
constexpr float kMaxCrowdStep = 1.0f / 30.0f;
constexpr int kMaxCrowdSteps = 30;  // a second of frame; longer frames lose the rest
// Far enough to bring any destination in the scene onto the mesh.
constexpr float kTargetExtents[3] = {200.0f, 50.0f, 200.0f};
// An object moved this far (sideways) by something else is followed by its agent.
constexpr float kFollowDistance = 0.05f;

struct CrowdDeleter {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

Vec3 FromDt(const float* p) { return Vec3(p[0], p[1], p[2]); }

// Detour's surface lies one cell height above the baked geometry.
struct Surface {
  float bias = 0;
  Vec3 ToMesh(const Vec3& p) const { return p + Vec3(0, bias, 0); }
  Vec3 ToWorld(const float* p) const { return FromDt(p) - Vec3(0, bias, 0); }
};
}  // namespace

struct NavMesh::Impl {
  NavMeshPtr mesh;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  std::vector<std::unique_ptr<AgentRecord>> agents;
  bool attempted = false;
  Surface surface;

  const dtNavMeshQuery* query() const { return crowd ? crowd->getNavMeshQuery() : nullptr; }

  bool Nearest(const Vec3& p, const float* extents, dtPolyRef& ref, Vec3& nearest) const {
    const dtNavMeshQuery* q = query();
    if (!q) return false;
    const Vec3 m = surface.ToMesh(p);
    const float pos[3] = {m.x, m.y, m.z};
    float out[3];
    ref = 0;
    if (dtStatusFailed(q->findNearestPoly(pos, extents, crowd->getFilter(0), &ref, out)) || !ref) return false;
    nearest = surface.ToWorld(out);
    return true;
  }

  void Unplace(AgentRecord& a) {
    if (a.index >= 0 && crowd) crowd->removeAgent(a.index);
    a.index = -1;
    a.hasWritten = false;
    a.maxSpeed = -1;
    a.targetPending = a.hasTarget;
  }

  dtCrowdAgentParams Params(const NavAgent& ag) const {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(ag.radius, 0.01f, kMaxAgentRadius);
    p.height = std::max(0.01f, ag.height);
    p.maxAcceleration = std::max(0.0f, ag.acceleration);
    p.maxSpeed = ag.isStopped ? 0.0f : std::max(0.0f, ag.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2.0f;
    return p;
  }

  void Place(AgentRecord& a) {
    NavAgent& ag = *a.component;
    const Vec3 at = ag.transform().position() - Vec3(0, ag.baseOffset, 0);
    const float extents[3] = {std::max(2.0f, ag.radius * 4), std::max(4.0f, ag.height * 2), std::max(2.0f, ag.radius * 4)};
    dtPolyRef ref;
    Vec3 nearest;
    if (!Nearest(at, extents, ref, nearest)) {
      if (!a.warnedOffMesh)
        Log::Warning(fmt::format("NavAgent on '{}' is not on the navigation mesh", ag.sceneObject().name()));
      a.warnedOffMesh = true;
      return;
    }
    const dtCrowdAgentParams params = Params(ag);
    const Vec3 m = surface.ToMesh(nearest);
    const float pos[3] = {m.x, m.y, m.z};
    a.index = crowd->addAgent(pos, &params);
    if (a.index < 0) {
      if (!a.warnedOffMesh) Log::Warning(fmt::format("NavAgent on '{}': too many agents", ag.sceneObject().name()));
      a.warnedOffMesh = true;
      return;
    }
    a.warnedOffMesh = false;
    a.maxSpeed = params.maxSpeed;
    a.maxAcceleration = params.maxAcceleration;
    a.radius = params.radius;
    a.height = params.height;
    a.holding = false;
    a.targetPending = a.hasTarget;
  }

  void Prepare(AgentRecord& a) {
    NavAgent& ag = *a.component;
    if (a.index >= 0 && a.hasWritten) {
      const Vec3 now = ag.transform().position();
      const Vec2 moved(now.x - a.written.x, now.z - a.written.z);
      if (glm::length(moved) > kFollowDistance) Unplace(a);  // pushed or teleported: start from there
    }
    if (a.index < 0) Place(a);
    if (a.index < 0) return;
    const dtCrowdAgentParams params = Params(ag);
    if (params.maxSpeed != a.maxSpeed || params.maxAcceleration != a.maxAcceleration || params.radius != a.radius ||
        params.height != a.height) {
      crowd->updateAgentParameters(a.index, &params);
      a.maxSpeed = params.maxSpeed;
      a.maxAcceleration = params.maxAcceleration;
      a.radius = params.radius;
      a.height = params.height;
    }
    const bool hold = params.maxSpeed <= 0.0f;
    if (hold && !a.holding) a.held = FromDt(crowd->getAgent(a.index)->npos);  // in mesh terms
    a.holding = hold;
    if (a.targetPending) {
      a.targetPending = false;
      dtPolyRef ref;
      Vec3 nearest;
      if (a.hasTarget && Nearest(a.target, kTargetExtents, ref, nearest)) {
        const Vec3 m = surface.ToMesh(nearest);
        const float pos[3] = {m.x, m.y, m.z};
        crowd->requestMoveTarget(a.index, ref, pos);
        a.target = nearest;
      } else {
        a.hasTarget = false;
        crowd->resetMoveTarget(a.index);
      }
    }
  }

  // A held agent stays put: neither its path nor its neighbours move it.
  void Hold() {
    for (auto& a : agents) {
      if (a->index < 0 || !a->holding) continue;
      dtCrowdAgent* e = crowd->getEditableAgent(a->index);
      dtVcopy(e->npos, &a->held.x);
      dtVset(e->vel, 0, 0, 0);
      dtVset(e->nvel, 0, 0, 0);
      dtVset(e->dvel, 0, 0, 0);
    }
  }

  void Apply(AgentRecord& a, float dt) {
    if (a.index < 0) return;
    const dtCrowdAgent* e = crowd->getAgent(a.index);
    if (!e || !e->active) return;
    NavAgent& ag = *a.component;
    Transform& t = ag.transform();
    const Vec3 v(e->vel[0], 0, e->vel[2]);
    if (ag.updatePosition) {
      t.SetPosition(surface.ToWorld(e->npos) + Vec3(0, ag.baseOffset, 0));
      a.written = t.position();
      a.hasWritten = true;
      // A body on the agent moves with it between frames; bumps do not pile up as speed.
      if (RigidBody* body = ag.sceneObject().GetComponent<RigidBody>())
        if (!body->isKinematic && body->simulated()) {
          const Vec3 now = body->velocity();
          body->SetVelocity(a.holding ? Vec3(0, now.y, 0) : Vec3(v.x, now.y, v.z));
        }
    }
    if (ag.updateRotation && !a.holding && glm::length(v) > 0.1f)
      t.SetRotation(RotateTowards(t.rotation(), LookRotation(v), ag.angularSpeed * dt));
  }

  float Remaining(const AgentRecord& a) const {
    if (!a.hasTarget) return 0.0f;
    if (a.index < 0 || a.targetPending) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* e = crowd->getAgent(a.index);
    Vec3 from = surface.ToWorld(e->npos);
    float d = 0;
    for (int i = 0; i < e->ncorners; ++i) {
      const Vec3 c = surface.ToWorld(&e->cornerVerts[i * 3]);
      d += glm::distance(from, c);
      from = c;
    }
    if (e->ncorners == 0 || !(e->cornerFlags[e->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::distance(from, a.target);
    return d;
  }
};

NavMesh::NavMesh(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  loadedHook_ = world_.AddHook(FramePhase::SceneLoaded, "navigation", [this] { Build(); });
  frameHook_ = world_.AddHook(FramePhase::Navigation, "navigation", [this] { Update(world_.clock().frameDeltaTime()); });
}

NavMesh::~NavMesh() {
  world_.RemoveHook(loadedHook_);
  world_.RemoveHook(frameHook_);
  for (auto& a : impl_->agents) {
    impl_->Unplace(*a);
    *a->component->record_ = nullptr;
  }
  impl_->crowd.reset();  // before the mesh it searches
  impl_->mesh.reset();
}

bool NavMesh::built() const { return impl_->crowd != nullptr; }

int NavMesh::agentCount() const { return static_cast<int>(impl_->agents.size()); }

NavGeometry NavMesh::CollectStaticGeometry() const {
  NavGeometry geometry;
  for (Collider* c : world_.FindObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidBody()) continue;
    const ShapeDesc d = c->Describe();
    Vec3 size = d.size;
    if (d.kind == ShapeKind::Sphere) size = Vec3(2 * d.radius);
    if (d.kind == ShapeKind::Capsule) {
      size = Vec3(2 * d.radius);
      size[d.axis] = std::max(d.height, 2 * d.radius);
    }
    // Round shapes stand in as their boxes: they are obstacles, not floors.
    const Mat4 m = glm::scale(glm::translate(c->transform().localToWorld(), d.center), size);
    geometry.AddBox(m);
  }
  return geometry;
}

bool NavMesh::Build() { return Build(CollectStaticGeometry()); }

bool NavMesh::Build(const NavGeometry& geometry) {
  impl_->attempted = true;
  for (auto& a : impl_->agents) impl_->Unplace(*a);
  impl_->crowd.reset();
  impl_->mesh.reset();
  std::string error;
  NavMeshPtr mesh = NavMeshBuilder::Build(geometry, settings, error);
  if (!mesh) {
    Log::Warning(fmt::format("NavMesh: no navigation mesh ({})", error));
    return false;
  }
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) {
    Log::Warning("NavMesh: the crowd could not start");
    return false;
  }
  impl_->mesh = std::move(mesh);
  impl_->crowd = std::move(crowd);
  impl_->surface.bias = settings.cellHeight;
  return true;
}

std::optional<Vec3> NavMesh::SamplePosition(const Vec3& position, float maxDistance) const {
  const float e = std::max(0.0f, maxDistance);
  const float extents[3] = {e, e, e};
  dtPolyRef ref;
  Vec3 nearest;
  if (!impl_->Nearest(position, extents, ref, nearest) || glm::distance(nearest, position) > e) return std::nullopt;
  return nearest;
}

void NavMesh::Update(float dt) {
  if (impl_->agents.empty()) return;
  if (!built() && !impl_->attempted) Build();
  if (!built()) return;
  for (std::size_t i = 0; i < impl_->agents.size(); ++i) impl_->Prepare(*impl_->agents[i]);
  if (dt > 0.0f) {
    const int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxCrowdStep)), 1, kMaxCrowdSteps);
    const float step = std::min(dt / steps, kMaxCrowdStep);
    for (int s = 0; s < steps; ++s) {
      impl_->crowd->update(step, nullptr);
      impl_->Hold();
    }
  }
  for (auto& a : impl_->agents) impl_->Apply(*a, dt);
}

void NavMesh::Add(NavAgent& agent) {
  if (*agent.record_) return;
  auto rec = std::make_unique<AgentRecord>();
  rec->component = &agent;
  rec->mesh = this;
  *agent.record_ = rec.get();
  impl_->agents.push_back(std::move(rec));
}

void NavMesh::Remove(NavAgent& agent) {
  AgentRecord* rec = *agent.record_;
  if (!rec) return;
  impl_->Unplace(*rec);
  *agent.record_ = nullptr;
  auto& list = impl_->agents;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == rec; }), list.end());
}

// --- agent operations ------------------------------------------------------------------------

bool NavMesh::SetAgentDestination(NavAgent& agent, const Vec3& target) {
  AgentRecord* a = *agent.record_;
  if (!a) return false;
  if (built()) {
    dtPolyRef ref;
    Vec3 nearest;
    if (!impl_->Nearest(target, kTargetExtents, ref, nearest)) return false;
    a->target = nearest;
  } else {
    a->target = target;  // brought onto the mesh once there is one
  }
  a->hasTarget = true;
  a->targetPending = true;
  return true;
}

void NavMesh::ResetAgentPath(NavAgent& agent) {
  AgentRecord* a = *agent.record_;
  if (!a) return;
  a->hasTarget = false;
  a->targetPending = false;
  if (a->index >= 0) impl_->crowd->resetMoveTarget(a->index);
}

float NavMesh::AgentRemaining(const NavAgent& agent) const {
  const AgentRecord* a = *agent.record_;
  return a ? impl_->Remaining(*a) : 0.0f;
}

Vec3 NavMesh::AgentVelocity(const NavAgent& agent) const {
  const AgentRecord* a = *agent.record_;
  if (!a || a->index < 0 || a->holding) return Vec3(0, 0, 0);
  return FromDt(impl_->crowd->getAgent(a->index)->vel);
}

void NavMesh::WarpAgent(NavAgent& agent, const Vec3& position) {
  agent.transform().SetPosition(position + Vec3(0, agent.baseOffset, 0));
  if (AgentRecord* a = *agent.record_) {
    impl_->Unplace(*a);
    if (built()) impl_->Place(*a);
  }
}

}  // namespace engine
