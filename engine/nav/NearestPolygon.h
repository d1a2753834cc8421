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
  // The last few answers: shoppers ask again for the point they already head for every
  // other frame. The mesh's polygons do not change until Reset, so an answer stays true
  // for the same question.
  struct Answer {
    const dtNavMeshQuery* query = nullptr;
    unsigned short include = 0, exclude = 0;
    float centre[3] = {}, halfExtents[3] = {};
    bool found = false;
    std::uint32_t ref = 0;
    float nearest[3] = {};
  };
  bool Search(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* centre, const float* halfExtents,
              std::uint32_t& ref, float* nearest) const;

  std::vector<Polygon> polygons_;
  mutable std::vector<float> lowerBound_;  // per polygon, reused between searches
  static constexpr int kAnswers = 8;
  mutable Answer answers_[kAnswers];
  mutable int answerCount_ = 0, nextAnswer_ = 0;
};

}  // namespace engine::detail
