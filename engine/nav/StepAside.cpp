#include "engine/nav/StepAside.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

namespace engine::detail {

namespace {
float FlatDistance(const float* a, const Vec3& b) { return std::hypot(a[0] - b.x, a[2] - b.z); }
}  // namespace

bool StepAside(dtCrowd& crowd, AgentRecord& a, double now) {
  const dtCrowdAgent* e = crowd.getAgent(a.index);
  if (!e || e->state != DT_CROWDAGENT_STATE_WALKING) return false;
  if (a.asideUntil > now) return true;
  if (a.asideUntil >= 0) {  // the step is over: head on from here
    a.asideUntil = -1;
    a.targetPending = a.hasTarget;
    a.headwaySince = now;
    return false;
  }
  const bool heading = a.hasTarget && e->targetState == DT_CROWDAGENT_TARGET_VALID;
  const Vec3 goal(e->targetPos[0], e->targetPos[1], e->targetPos[2]);
  if (!heading || FlatDistance(e->npos, a.headwayAt) > kHeadwayDistance ||
      FlatDistance(e->npos, goal) < kHeadwayDistance + e->params.radius) {
    a.headwayAt = Vec3(e->npos[0], e->npos[1], e->npos[2]);
    a.headwaySince = now;
    a.asideSteps = 0;
    return false;
  }
  if (now - a.headwaySince < kBlockedSeconds) return false;
  // To the right of the way to the goal (+z forward, +x right), and a little back; when
  // that did not free it, to the left the next time, and so on.
  float dx = goal.x - e->npos[0], dz = goal.z - e->npos[2];
  const float length = std::hypot(dx, dz);
  if (length <= 0) return false;
  dx /= length, dz /= length;
  const float side = a.asideSteps++ % 2 == 0 ? kAsideRight : -kAsideRight;
  const float to[3] = {e->npos[0] + dz * side - dx * kAsideBack, e->npos[1],
                       e->npos[2] - dx * side - dz * kAsideBack};
  const float extents[3] = {2.0f, 4.0f, 2.0f};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(crowd.getNavMeshQuery()->findNearestPoly(to, extents, crowd.getFilter(0), &ref, nearest)) ||
      !ref) {
    a.headwaySince = now;  // nowhere to step to: try again later
    return false;
  }
  crowd.requestMoveTarget(a.index, ref, nearest);
  a.asideUntil = now + kAsideSeconds;
  return true;
}

}  // namespace engine::detail
