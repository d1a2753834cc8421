/*
 * Bakes a Detour navigation mesh from world geometry and walks every registered agent over it with
 * a Detour crowd, writing the results back to transforms and rigid bodies. World hooks drive it: a
 * loaded scene triggers Build, and each frame's navigation phase runs Update, which passes every
 * AgentRecord through Prepare, the crowd steps and Apply. Calls made through an agent mostly
 * change its record or its crowd target, and take effect in the next Update. The crowd and both
 * queries point into the mesh, so they are dropped before it and created after it.
 */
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
#include "engine/nav/AgentMoves.h"
#include "engine/nav/AgentRecord.h"
#include "engine/nav/CrowdParams.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NearestPolygon.h"
#include "engine/nav/StepAside.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

namespace engine {

using detail::AgentRecord;

namespace {
constexpr int kMaxAgents = detail::kMaxCrowdAgents;
constexpr float kMaxAgentRadius = detail::kMaxCrowdAgentRadius;
// dtCrowd scatters agents on long steps: longer frames are cut into steps this long.
constexpr float kMaxCrowdStep = 1.0f / 30.0f;
constexpr int kMaxCrowdSteps = 30;  // a second of frame; longer frames lose the rest
// Far enough to bring any destination in the scene onto the mesh.
constexpr float kTargetExtents[3] = {200.0f, 50.0f, 200.0f};
// An object this far (sideways) from where its agent and the physics took it was pushed by
// something else: the agent follows along the mesh, keeping its path.
constexpr float kFollowDistance = 0.05f;
// Farther than this, it was put somewhere else: the agent starts again from there.
constexpr float kTeleportDistance = 2.0f;
// Only for sliding pushed agents along the surface; the crowd has its own for paths.
constexpr int kSlideQueryNodes = 64;

// Detour allocates these objects with its own allocator, so they must go back through its matching
// free function and not through delete.
struct CrowdDeleter {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

Vec3 FromDt(const float* p) { return Vec3(p[0], p[1], p[2]); }

// Detour's surface lies one cell height above the baked geometry.
struct Surface {
  // Zero until Build sets it to the cell height. With 0.2, a world height of 1.0 is 1.2 for
  // Detour, and ToWorld takes the same 0.2 off again. Points passed to or read from the crowd as
  // world positions must go through these two.
  float bias = 0;
  Vec3 ToMesh(const Vec3& p) const { return p + Vec3(0, bias, 0); }
  Vec3 ToWorld(const float* p) const { return FromDt(p) - Vec3(0, bias, 0); }
};

// True while the crowd follows a target or still looks for a path to it. A failed target counts as
// not heading, so asking for the same destination again makes a new request.
bool Heading(const dtCrowdAgent& e) {
  return e.targetState == DT_CROWDAGENT_TARGET_VALID || e.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         e.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         e.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

struct NavMesh::Impl {
  // Declared before the crowd and the slide query so that default destruction, which runs in
  // reverse order, frees them while the mesh still exists.
  NavMeshPtr mesh;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> slideQuery;
  detail::NearestPolygon nearestPolygon;
  // Each record has its own allocation because NavAgent::record_ points at it: growing the vector
  // must not move records.
  std::vector<std::unique_ptr<AgentRecord>> agents;
  std::unique_ptr<detail::AgentMoves> moves;
  // Lets Update try a first build by itself only once; after a failure, agents wait for an
  // explicit Build or the next scene load.
  bool attempted = false;
  Surface surface;
  // Counted afresh by Prepare in each Update, so that Hold can be skipped when nobody is held.
  int holdingCount = 0;
  // The turn of one frame, shared by agents with the same angular speed.
  float turnDegrees = -1, turnCos = 1, turnSin = 0;

  // Null until a crowd exists, which is how both nearest-point lookups fail cleanly before a
  // build.
  const dtNavMeshQuery* query() const { return crowd ? crowd->getNavMeshQuery() : nullptr; }

  bool Nearest(const Vec3& p, const float* extents, dtPolyRef& ref, Vec3& nearest) const {
    const dtNavMeshQuery* q = query();
    if (!q) return false;
    const Vec3 m = surface.ToMesh(p);
    const float pos[3] = {m.x, m.y, m.z};
    float out[3];
    ref = 0;
    // Detour reports success even when the search box holds no polygon, leaving the reference at
    // 0, so both have to be checked.
    if (dtStatusFailed(q->findNearestPoly(pos, extents, crowd->getFilter(0), &ref, out)) || !ref) return false;
    nearest = surface.ToWorld(out);
    return true;
  }

  // A destination: the same point as Nearest with kTargetExtents, found faster.
  bool NearestTarget(const Vec3& p, dtPolyRef& ref, Vec3& nearest) const {
    const dtNavMeshQuery* q = query();
    if (!q) return false;
    const Vec3 m = surface.ToMesh(p);
    const float pos[3] = {m.x, m.y, m.z};
    float out[3];
    if (!nearestPolygon.Find(*q, *crowd->getFilter(0), pos, kTargetExtents, ref, out)) return false;
    nearest = surface.ToWorld(out);
    return true;
  }

  // Needs a placed agent, and takes `nearest` in world space. The polygon reference is kept so
  // that SetAgentDestination can recognise a repeated request.
  void Request(AgentRecord& a, dtPolyRef ref, const Vec3& nearest) {
    const Vec3 m = surface.ToMesh(nearest);
    const float pos[3] = {m.x, m.y, m.z};
    crowd->requestMoveTarget(a.index, ref, pos);
    a.target = nearest;
    a.targetRef = ref;
    a.requested = true;
  }

  // Takes the agent out of the crowd but keeps its destination, marked pending so that it is asked
  // for again after the next Place. Clearing hasWritten stops TakeDrift from measuring against a
  // position that no longer applies.
  void Unplace(AgentRecord& a) {
    if (a.index >= 0 && crowd) crowd->removeAgent(a.index);
    a.index = -1;
    a.hasWritten = false;
    a.speed = -1;
    a.targetPending = a.hasTarget;
    a.requested = false;
    a.asideUntil = -1;
  }

  // A stopped agent becomes one with a top speed of 0, so Prepare holds it by the same test as an
  // agent whose speed is 0.
  dtCrowdAgentParams Params(const NavAgent& ag) const {
    return detail::CrowdAgentParams(ag.radius, ag.height, ag.acceleration, ag.isStopped ? 0.0f : ag.speed);
  }

  // Keeps the component's raw values, not the clamped ones. A radius of 3 is 2 in the crowd, but 3
  // is stored here, so Prepare does not see a change every frame. Only maxSpeed is taken after
  // clamping.
  void KeepSettings(AgentRecord& a, const NavAgent& ag, const dtCrowdAgentParams& params) {
    a.speed = ag.speed;
    a.acceleration = ag.acceleration;
    a.radius = ag.radius;
    a.height = ag.height;
    a.stopped = ag.isStopped;
    a.maxSpeed = params.maxSpeed;
  }

  void Place(AgentRecord& a) {
    NavAgent& ag = *a.component;
    // The offset is taken off here because Apply adds it back when it places the object.
    const Vec3 at = ag.transform().position() - Vec3(0, ag.baseOffset, 0);
    // Half-sizes of the search box. The default radius 0.5 and height 2 give 2 sideways and 4 up
    // and down; a radius of 1 widens it to 4 sideways.
    const float extents[3] = {std::max(2.0f, ag.radius * 4), std::max(4.0f, ag.height * 2), std::max(2.0f, ag.radius * 4)};
    dtPolyRef ref;
    Vec3 nearest;
    if (!Nearest(at, extents, ref, nearest)) {
      // Prepare tries again every frame while the agent is unplaced, so the flag keeps the log to
      // one warning until a placement succeeds.
      if (!a.warnedOffMesh)
        Log::Warning(fmt::format("NavAgent on '{}' is not on the navigation mesh", ag.sceneObject().name()));
      a.warnedOffMesh = true;
      return;
    }
    const dtCrowdAgentParams params = Params(ag);
    const Vec3 m = surface.ToMesh(nearest);
    const float pos[3] = {m.x, m.y, m.z};
    a.index = crowd->addAgent(pos, &params);
    // A negative index means all kMaxAgents slots are taken; the agent stays unplaced and is tried
    // again next frame.
    if (a.index < 0) {
      if (!a.warnedOffMesh) Log::Warning(fmt::format("NavAgent on '{}': too many agents", ag.sceneObject().name()));
      a.warnedOffMesh = true;
      return;
    }
    a.warnedOffMesh = false;
    KeepSettings(a, ag, params);
    // Makes Prepare take a fresh hold point from the new position if the agent is to be held.
    a.holding = false;
    a.targetPending = a.hasTarget;
  }

  // Moves a pushed agent by `shift` along the surface, so that no push takes it through a
  // wall; false when it cannot slide from where it is.
  bool Slide(AgentRecord& a, const Vec2& shift) {
    dtCrowdAgent* e = crowd->getEditableAgent(a.index);
    if (!e || e->state != DT_CROWDAGENT_STATE_WALKING || !slideQuery) return false;
    // The shift is a ground-plane vector: its y is the world's z.
    const float to[3] = {e->npos[0] + shift.x, e->npos[1], e->npos[2] + shift.y};
    // The corridor moves its start over the surface and stops at the mesh border, so the point it
    // reaches can fall short of `to`; npos is therefore copied from the corridor.
    if (!e->corridor.movePosition(to, slideQuery.get(), crowd->getFilter(0))) return false;
    dtVcopy(e->npos, e->corridor.getPos());
    // Without this, Hold would pull a pushed agent back to where it stood before the push.
    if (a.holding) a.held = FromDt(e->npos);
    return true;
  }

  void Prepare(AgentRecord& a, double physicsTime) {
    NavAgent& ag = *a.component;
    Vec2 drift;
    if (detail::AgentMoves::TakeDrift(a, physicsTime, drift)) {
      // Compared as squares. A drift of (0.3, 0.4) gives 0.25, between 0.0025 and 4, so the agent
      // slides; (0, 3) gives 9, so it is unplaced and placed anew just below. A drift of 0.05 or
      // less is ignored.
      const float d2 = glm::dot(drift, drift);
      if (d2 > kFollowDistance * kFollowDistance)
        if (d2 > kTeleportDistance * kTeleportDistance || !Slide(a, drift)) Unplace(a);  // start from there
    }
    if (a.index < 0) Place(a);
    if (a.index < 0) return;
    if (ag.speed != a.speed || ag.acceleration != a.acceleration || ag.radius != a.radius || ag.height != a.height ||
        ag.isStopped != a.stopped) {
      const dtCrowdAgentParams params = Params(ag);
      crowd->updateAgentParameters(a.index, &params);
      KeepSettings(a, ag, params);
    }
    const bool hold = a.maxSpeed <= 0.0f;
    // Taken only on the frame the hold begins, and before the crowd steps, so that the point stays
    // fixed for as long as the hold lasts.
    if (hold && !a.holding) a.held = FromDt(crowd->getAgent(a.index)->npos);  // in mesh terms
    a.holding = hold;
    holdingCount += hold;
    const bool aside = !hold && detail::StepAside(*crowd, a, physicsTime);
    // A pending target is brought onto the mesh again, since it may have been set before there was
    // a mesh or belong to one since replaced. If no mesh point is near, the destination is
    // dropped. While the agent steps aside, the request waits.
    if (a.targetPending && !aside) {
      a.targetPending = false;
      dtPolyRef ref;
      Vec3 nearest;
      if (a.hasTarget && NearestTarget(a.target, ref, nearest)) {
        Request(a, ref, nearest);
      } else {
        a.hasTarget = false;
        crowd->resetMoveTarget(a.index);
      }
    }
  }

  // A held agent stays put: neither its path nor its neighbours move it.
  void Hold() {
    // Runs after each crowd step, not once per frame, so that the next step starts from the held
    // point with no momentum.
    for (auto& a : agents) {
      if (a->index < 0 || !a->holding) continue;
      dtCrowdAgent* e = crowd->getEditableAgent(a->index);
      dtVcopy(e->npos, &a->held.x);
      dtVset(e->vel, 0, 0, 0);
      dtVset(e->nvel, 0, 0, 0);
      dtVset(e->dvel, 0, 0, 0);
    }
  }

  // The object's rigid body; looked up again only when its components changed.
  RigidBody* Body(AgentRecord& a) {
    const auto& list = a.component->sceneObject().components();
    const bool same = list.size() == a.componentCount && !list.empty() && list.back().get() == a.lastComponent &&
                      !a.lastComponentLife.expired();
    // Finding no body is remembered too. The weak pointer is tested before the body is touched,
    // because the raw pointer may outlive its object.
    if (same && (!a.body || (!a.bodyLife.expired() && !a.body->IsDestroyed()))) return a.body;
    a.body = a.component->sceneObject().GetComponent<RigidBody>();
    a.bodyLife = a.body ? a.body->weak_from_this() : std::weak_ptr<Object>();
    a.componentCount = list.size();
    a.lastComponent = list.empty() ? nullptr : list.back().get();
    a.lastComponentLife = list.empty() ? std::weak_ptr<Object>() : std::weak_ptr<Object>(list.back());
    return a.body;
  }

  // Turns towards the walking direction by at most `degrees`. An upright object on its own
  // (the usual agent) turns about the vertical with no trigonometry of its own.
  void Turn(Transform& t, const Vec3& v, float degrees) {
    const Quat q = t.rotation();
    // The shortcut below holds only when world and local rotation agree and the rotation is purely
    // about y.
    if (t.parent() || q.x != 0.0f || q.z != 0.0f) {
      t.SetRotation(RotateTowards(q, LookRotation(v), degrees));
      return;
    }
    if (degrees != turnDegrees) {
      turnDegrees = degrees;
      // Limited to 0..180 degrees, where the cosine only falls as the angle grows; the comparison
      // with leftCos relies on that.
      const float radians = glm::radians(std::clamp(degrees, 0.0f, 180.0f));
      turnCos = std::cos(radians);
      turnSin = std::sin(radians);
    }
    // Facings as unit complex numbers (cos, sin) of the angle from +z towards +x.
    const float len = std::sqrt(v.x * v.x + v.z * v.z);
    // Divides by the horizontal speed, so `v` must not be vertical or zero; the speed test in
    // Apply sees to that.
    const float wantCos = v.z / len, wantSin = v.x / len;
    const float norm = q.w * q.w + q.y * q.y;
    // Double-angle formulas on w and y: w = y = 0.7071 gives cosine 0 and sine 1, facing +x.
    // Dividing by the norm tolerates a quaternion that is not quite unit length.
    const float nowCos = (q.w * q.w - q.y * q.y) / norm, nowSin = 2 * q.w * q.y / norm;
    const float leftCos = wantCos * nowCos + wantSin * nowSin;  // the turn still to make
    const float leftSin = wantSin * nowCos - wantCos * nowSin;
    float c = wantCos, s = wantSin;
    // A smaller cosine means more turn is left than this frame allows. Facing +z and wanting +x
    // leaves cosine 0; at 2 degrees turnCos is 0.9994, so the facing becomes (0.9994, 0.0349).
    // Otherwise it snaps to the wanted direction.
    if (leftCos < turnCos) {
      const float step = leftSin < 0 ? -turnSin : turnSin;
      c = nowCos * turnCos - nowSin * step;
      s = nowSin * turnCos + nowCos * step;
    }
    // Back to a rotation about y by half the angle.
    float w, y;
    // Takes the root for the larger of w and y and divides by that one, so the divisor never nears
    // zero. A facing of (-1, 0) gives y = 1 and w = 0.
    if (c >= 0) {
      w = std::sqrt((1 + c) * 0.5f);
      y = s / (2 * w);
    } else {
      y = std::copysign(std::sqrt((1 - c) * 0.5f), s);
      w = s / (2 * y);
    }
    t.SetRotation(Quat(w, 0, y, 0));
  }

  void Apply(AgentRecord& a, float dt, double physicsTime) {
    a.requested = false;
    if (a.index < 0) return;
    const dtCrowdAgent* e = crowd->getAgent(a.index);
    if (!e || !e->active) return;
    NavAgent& ag = *a.component;
    Transform& t = ag.transform();
    const Vec3 v(e->vel[0], 0, e->vel[2]);
    // Cleared first, so that TakeDrift subtracts no walk when no velocity is given to a body
    // below.
    a.bodyVelocity = Vec2(0, 0);
    if (ag.updatePosition) {
      const Vec3 p = surface.ToWorld(e->npos) + Vec3(0, ag.baseOffset, 0);
      t.SetPosition(p);
      // Under a parent the position is read back, because the trip through the parent's transform
      // can round it and drift is measured from this value.
      a.written = t.parent() ? t.position() : p;
      // With a walk of 3 per second and 0.02 seconds of physics since, TakeDrift expects 0.06 from
      // the body; a move of 0.08 along the walk leaves a drift of 0.02.
      a.writtenAt = physicsTime;
      a.hasWritten = true;
      // A body on the agent moves with it between frames; bumps do not pile up as speed.
      if (RigidBody* body = Body(a))
        if (!body->isKinematic && body->simulated()) {
          const Vec2 walk = a.holding ? Vec2(0, 0) : Vec2(v.x, v.z);
          // The vertical speed stays the body's own, so falling and gravity carry on.
          body->SetVelocity(Vec3(walk.x, body->velocity().y, walk.y));
          a.bodyVelocity = walk;
        }
    }
    // Below a speed of 0.1 the direction is too unsteady to face, and Turn could not divide by a
    // zero length.
    if (ag.updateRotation && !a.holding && v.x * v.x + v.z * v.z > 0.1f * 0.1f) Turn(t, v, ag.angularSpeed * dt);
  }

  float Remaining(const AgentRecord& a) const {
    if (!a.hasTarget) return 0.0f;
    // Infinity covers a path not asked for yet or just asked for, when the crowd's corners may
    // still belong to the previous target.
    if (a.index < 0 || a.targetPending || a.requested) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* e = crowd->getAgent(a.index);
    Vec3 from = surface.ToWorld(e->npos);
    float d = 0;
    for (int i = 0; i < e->ncorners; ++i) {
      const Vec3 c = surface.ToWorld(&e->cornerVerts[i * 3]);
      d += glm::distance(from, c);
      from = c;
    }
    // The crowd keeps only the next few corners. When the last is not the path's end, the rest is
    // counted as a straight line, so the result can be too short: legs of 3 and 4 plus 10 straight
    // to the target give 17.
    if (e->ncorners == 0 || !(e->cornerFlags[e->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::distance(from, a.target);
    return d;
  }
};

NavMesh::NavMesh(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  impl_->moves = std::make_unique<detail::AgentMoves>(world);
  // Both hooks capture `this`, so the destructor has to remove them.
  loadedHook_ = world_.AddHook(FramePhase::SceneLoaded, "navigation", [this] { Build(); });
  frameHook_ = world_.AddHook(FramePhase::Navigation, "navigation", [this] { Update(world_.clock().frameDeltaTime()); });
}

NavMesh::~NavMesh() {
  world_.RemoveHook(loadedHook_);
  world_.RemoveHook(frameHook_);
  // Agents may outlive the mesh. Clearing their record pointer turns their later calls into the
  // no-record cases below.
  for (auto& a : impl_->agents) {
    impl_->Unplace(*a);
    impl_->moves->Unwatch(*a);
    *a->component->record_ = nullptr;
  }
  impl_->crowd.reset();  // before the mesh they search
  impl_->slideQuery.reset();
  impl_->mesh.reset();
}

bool NavMesh::built() const { return impl_->crowd != nullptr; }
bool NavMesh::failed() const { return impl_->attempted && !built(); }

int NavMesh::agentCount() const { return static_cast<int>(impl_->agents.size()); }

NavGeometry NavMesh::CollectStaticGeometry() const {
  NavGeometry geometry;
  for (Collider* c : world_.FindObjectsOfType<Collider>()) {
    // Colliders on a rigid body can move and triggers block nothing, so neither belongs in a fixed
    // mesh.
    if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidBody()) continue;
    const ShapeDesc d = c->Describe();
    Vec3 size = d.size;
    if (d.kind == ShapeKind::Sphere) size = Vec3(2 * d.radius);
    if (d.kind == ShapeKind::Capsule) {
      size = Vec3(2 * d.radius);
      // A capsule is never shorter than its two end caps: radius 0.5 and height 2 give 2 along its
      // axis, while height 0.5 gives 1.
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
  // Done while the old crowd still exists, since its agents are removed from it. The next Update
  // places them on the new mesh, and their destinations are requested again.
  for (auto& a : impl_->agents) impl_->Unplace(*a);
  impl_->crowd.reset();
  impl_->slideQuery.reset();
  impl_->nearestPolygon.Reset(nullptr);
  impl_->mesh.reset();
  std::string error;
  // The new mesh and crowd stay in locals until both are ready, so a failure leaves the world with
  // no mesh rather than half of one.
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
  // Has to follow init, which fills in the avoidance presets that this adjusts.
  detail::ConfigureCrowd(*crowd);
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> slide(dtAllocNavMeshQuery());
  if (!slide || dtStatusFailed(slide->init(mesh.get(), kSlideQueryNodes))) slide.reset();  // pushes then re-place
  impl_->nearestPolygon.Reset(mesh.get());
  impl_->mesh = std::move(mesh);
  impl_->crowd = std::move(crowd);
  impl_->slideQuery = std::move(slide);
  impl_->surface.bias = settings.cellHeight;
  return true;
}

std::optional<Vec3> NavMesh::SamplePosition(const Vec3& position, float maxDistance) const {
  const float e = std::max(0.0f, maxDistance);
  const float extents[3] = {e, e, e};
  dtPolyRef ref;
  Vec3 nearest;
  // The search box reaches farther at its corners than maxDistance: with 1, a point offset by
  // (0.9, 0.9, 0) is inside the box but 1.27 away, so it is rejected here. A negative distance
  // counts as 0.
  if (!impl_->Nearest(position, extents, ref, nearest) || glm::distance(nearest, position) > e) return std::nullopt;
  return nearest;
}

void NavMesh::Update(float dt) {
  // Comes before the early returns so that this reader keeps up with the feed even when there is
  // nothing to move.
  impl_->moves->Read(impl_->agents);
  if (impl_->agents.empty()) return;
  if (!built() && !impl_->attempted) Build();
  if (!built()) return;
  // Physics time tells how far the agents' bodies went on their own since the last move.
  const double physicsTime = world_.clock().fixedTime();
  impl_->holdingCount = 0;
  for (std::size_t i = 0; i < impl_->agents.size(); ++i) impl_->Prepare(*impl_->agents[i], physicsTime);
  if (dt > 0.0f) {
    // A frame of 0.05 s becomes 2 steps of 0.025. A frame of 2 s would need 60, is cut to 30, and
    // the min below then keeps each at 1/30, so one second is walked.
    const int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxCrowdStep)), 1, kMaxCrowdSteps);
    const float step = std::min(dt / steps, kMaxCrowdStep);
    for (int s = 0; s < steps; ++s) {
      impl_->crowd->update(step, nullptr);
      if (impl_->holdingCount > 0) impl_->Hold();
    }
  }
  // Marks the writes below as navigation's own. TakeDrift looks only at game and physics writes,
  // so they do not come back as drift next frame.
  const ChangeFeed::WriterScope writer(world_.changes(), change::kByNavigation);
  for (auto& a : impl_->agents) impl_->Apply(*a, dt, physicsTime);
}

void NavMesh::Add(NavAgent& agent) {
  // Adding twice is harmless: the first record stays and the transform is watched once.
  if (*agent.record_) return;
  auto rec = std::make_unique<AgentRecord>();
  rec->component = &agent;
  rec->mesh = this;
  *agent.record_ = rec.get();
  impl_->moves->Watch(*rec);
  impl_->agents.push_back(std::move(rec));
}

void NavMesh::Remove(NavAgent& agent) {
  AgentRecord* rec = *agent.record_;
  if (!rec) return;
  impl_->Unplace(*rec);
  impl_->moves->Unwatch(*rec);
  *agent.record_ = nullptr;
  auto& list = impl_->agents;
  // Erasing frees the record, so everything that uses it, including clearing the agent's pointer,
  // comes first.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == rec; }), list.end());
}

// --- agent operations ------------------------------------------------------------------------

bool NavMesh::SetAgentDestination(NavAgent& agent, const Vec3& target) {
  AgentRecord* a = *agent.record_;
  if (!a) return false;
  if (!built()) {
    a->target = target;  // brought onto the mesh once there is one
    a->hasTarget = true;
    a->targetPending = true;
    // True here means only that the target was stored; Prepare may still drop it if the mesh built
    // later has no point near it.
    return true;
  }
  dtPolyRef ref;
  Vec3 nearest;
  // On failure the previous destination and path stay as they were.
  if (!impl_->NearestTarget(target, ref, nearest)) return false;
  if (a->index < 0 || a->asideUntil >= 0) {  // asked for once it is placed, or has stepped aside
    a->target = nearest;
    a->targetPending = true;
  } else {
    // The point it already heads for keeps the path it has (or is finding).
    const bool same = a->hasTarget && !a->targetPending && ref == a->targetRef && nearest == a->target &&
                      Heading(*impl_->crowd->getAgent(a->index));
    if (!same) impl_->Request(*a, ref, nearest);
    a->targetPending = false;
  }
  a->hasTarget = true;
  return true;
}

void NavMesh::ResetAgentPath(NavAgent& agent) {
  AgentRecord* a = *agent.record_;
  if (!a) return;
  a->hasTarget = false;
  // Without this, Prepare would still look at the old request.
  a->targetPending = false;
  a->requested = false;
  if (a->index >= 0) impl_->crowd->resetMoveTarget(a->index);
}

float NavMesh::AgentRemaining(const NavAgent& agent) const {
  const AgentRecord* a = *agent.record_;
  return a ? impl_->Remaining(*a) : 0.0f;
}

Vec3 NavMesh::AgentVelocity(const NavAgent& agent) const {
  const AgentRecord* a = *agent.record_;
  // A held agent reports zero.
  if (!a || a->index < 0 || a->holding) return Vec3(0, 0, 0);
  return FromDt(impl_->crowd->getAgent(a->index)->vel);
}

void NavMesh::WarpAgent(NavAgent& agent, const Vec3& position) {
  agent.transform().SetPosition(position + Vec3(0, agent.baseOffset, 0));
  if (AgentRecord* a = *agent.record_) {
    // Unplacing first keeps the warp from being read as a push and leaves the destination pending
    // for the new spot. If Place finds no mesh here, Prepare keeps trying.
    impl_->Unplace(*a);
    if (built()) impl_->Place(*a);
  }
}

}  // namespace engine
