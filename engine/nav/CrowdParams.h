#pragma once
// Internal to engine/nav (and its benchmark, which drives a bare crowd the same way): the
// crowd's size and the parameters an agent's settings become.
#include <DetourCrowd.h>

#include <algorithm>

namespace engine::detail {

constexpr int kMaxCrowdAgents = 256;
constexpr float kMaxCrowdAgentRadius = 2.0f;

// The avoidance our agents use (type 3): Detour's defaults, but three rounds of refining
// the sampled velocities instead of five; in aisles a few agents wide the last two
// change little and cost most of a crowd update.
inline constexpr unsigned char kAvoidanceType = 3;
inline void ConfigureCrowd(dtCrowd& crowd) {
  dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(kAvoidanceType);
  p.adaptiveDepth = 3;
  crowd.setObstacleAvoidanceParams(kAvoidanceType, &p);
}

inline dtCrowdAgentParams CrowdAgentParams(float radius, float height, float acceleration, float speed) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(radius, 0.01f, kMaxCrowdAgentRadius);
  p.height = std::max(0.01f, height);
  p.maxAcceleration = std::max(0.0f, acceleration);
  p.maxSpeed = std::max(0.0f, speed);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = kAvoidanceType;
  p.separationWeight = 2.0f;
  return p;
}

}  // namespace engine::detail
