#pragma once
// Internal to engine/nav: the mesh point nearest a position, measured as Detour's
// findNearestPoly measures it, without measuring every polygon in the search box.
// Destinations far off the floor are common (random walks draw them from a wide square),
// and for those the box holds the whole mesh: here a polygon is only measured once its
// bounds come nearer than the best point found so far.
#include <cstdint>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::detail {

class NearestPolygon {
 public:
  // Takes the polygons' bounds; call again after the mesh changes.
  void Reset(const dtNavMesh* mesh);
  // False when no polygon of the box passes the filter.
  bool Find(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* centre, const float* halfExtents,
            std::uint32_t& ref, float* nearest) const;

 private:
  struct Polygon {
    float min[3], max[3];
    float climb;
    std::uint32_t ref;
  };
  std::vector<Polygon> polygons_;
  mutable std::vector<float> lowerBound_;  // per polygon, reused between searches
};

}  // namespace engine::detail
