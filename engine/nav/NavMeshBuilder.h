#pragma once
// Bakes triangles into navigation mesh data with Recast. Baking is kept apart from
// querying: the result is only data, which NavMesh hands to Detour.
#include <memory>
#include <string>

#include "engine/nav/NavGeometry.h"

class dtNavMesh;

namespace engine {

struct NavBuildSettings {
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  float agentHeight = 2.0f;
  float agentRadius = 0.4f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float regionMinSize = 8.0f;
  float regionMergeSize = 20.0f;
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6.0f;
  float detailSampleMaxError = 1.0f;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
 public:
  // The mesh, or null with `error` saying why (nothing walkable, a Recast failure).
  static NavMeshPtr Build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error);
};

}  // namespace engine
