/*
 * Answers nearest-point queries from a list of polygon bounds that Reset copies out of the mesh.
 * Find looks through its recent answers first and calls Search only for a new question; Search
 * computes a lower bound for each polygon, then measures exactly just those that could still win.
 * Reset must run before the first Find and after a mesh change, or bounds and answers go stale.
 * Find is const yet writes the stored answers and the bounds buffer, so threads must not share one
 * object without locking.
 */
#include "engine/nav/NearestPolygon.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace engine::detail {

// The header stores references as std::uint32_t to do without Detour's headers; with 64-bit
// references they would be cut short.
static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "polygon references are 32-bit in this build of Detour");

namespace {
constexpr float kNone = std::numeric_limits<float>::infinity();

// Distance from v to the interval, 0 inside it: for 1 to 3, a v of 5 gives 2.
float Gap(float v, float lo, float hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0f); }
}  // namespace

void NearestPolygon::Reset(const dtNavMesh* mesh) {
  polygons_.clear();
  answerCount_ = nextAnswer_ = 0;
  if (!mesh) return;
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      // Off-mesh connections are links without a surface, and have no entry in detailMeshes, which
      // is indexed by i below.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      Polygon p{};
      std::fill(p.min, p.min + 3, kNone);
      std::fill(p.max, p.max + 3, -kNone);
      auto widen = [&](const float* v) {
        for (int k = 0; k < 3; ++k) p.min[k] = std::min(p.min[k], v[k]), p.max[k] = std::max(p.max[k], v[k]);
      };
      for (int j = 0; j < poly.vertCount; ++j) widen(&tile->verts[poly.verts[j] * 3]);
      // The detail surface, on which the nearest point lies, may stand above or below them.
      if (tile->detailMeshes) {
        const dtPolyDetail& detail = tile->detailMeshes[i];
        for (unsigned j = 0; j < detail.vertCount; ++j) widen(&tile->detailVerts[(detail.vertBase + j) * 3]);
      }
      p.climb = tile->header->walkableClimb;
      // The base reference carries the tile with polygon index 0 in its low bits, so OR puts the
      // index in.
      p.ref = base | static_cast<dtPolyRef>(i);
      polygons_.push_back(p);
    }
  }
  lowerBound_.assign(polygons_.size(), kNone);
}

bool NearestPolygon::Find(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* centre,
                          const float* halfExtents, std::uint32_t& ref, float* nearest) const {
  const unsigned short include = filter.getIncludeFlags(), exclude = filter.getExcludeFlags();
  // Compares bit patterns, so only an exact repeat matches; a position that moved slightly just
  // costs a new search.
  auto same = [](const float* a, const float* b) { return std::memcmp(a, b, 3 * sizeof(float)) == 0; };
  for (int i = 0; i < answerCount_; ++i) {
    const Answer& a = answers_[i];
    if (a.query == &query && a.include == include && a.exclude == exclude && same(a.centre, centre) &&
        same(a.halfExtents, halfExtents)) {
      ref = a.ref;
      // Failures are remembered too: then ref is 0 and nearest stays as the caller had it.
      if (a.found) std::copy(a.nearest, a.nearest + 3, nearest);
      return a.found;
    }
  }
  // The slots form a ring: once all eight are filled, the oldest answer is overwritten.
  Answer& a = answers_[nextAnswer_];
  nextAnswer_ = (nextAnswer_ + 1) % kAnswers;
  answerCount_ = std::min(answerCount_ + 1, kAnswers);
  a.query = &query;
  a.include = include;
  a.exclude = exclude;
  std::copy(centre, centre + 3, a.centre);
  std::copy(halfExtents, halfExtents + 3, a.halfExtents);
  a.found = Search(query, filter, centre, halfExtents, ref, nearest);
  a.ref = ref;
  if (a.found) std::copy(nearest, nearest + 3, a.nearest);
  return a.found;
}

bool NearestPolygon::Search(const dtNavMeshQuery& query, const dtQueryFilter& filter, const float* centre,
                            const float* halfExtents, std::uint32_t& ref, float* nearest) const {
  const dtNavMesh* mesh = query.getAttachedNavMesh();
  ref = 0;
  if (!mesh) return false;
  // No point of a polygon is nearer than its bounds. Directly over a polygon, Detour counts
  // only the height beyond the climb, so the bound there drops the climb as well.
  std::size_t first = polygons_.size();
  float firstBound = kNone;
  for (std::size_t i = 0; i < polygons_.size(); ++i) {
    const Polygon& p = polygons_[i];
    float gap[3];
    bool inBox = true;
    for (int k = 0; k < 3; ++k) {
      gap[k] = Gap(centre[k], p.min[k], p.max[k]);
      inBox = inBox && gap[k] <= halfExtents[k];
    }
    float bound = kNone;
    if (inBox) {
      // With a climb of 0.4, a centre 1.0 above the bounds gets 0.6 x 0.6 = 0.36, not 1.0. The
      // centre may be over the bounds yet beside the polygon itself; the bound is then merely
      // lower than need be, which costs a measurement but cannot lose the right answer.
      if (gap[0] == 0 && gap[2] == 0) {
        const float above = std::max(0.0f, gap[1] - p.climb);
        bound = above * above;
      } else {
        bound = gap[0] * gap[0] + gap[1] * gap[1] + gap[2] * gap[2];
      }
    }
    lowerBound_[i] = bound;
    if (bound < firstBound) firstBound = bound, first = i;
  }
  // Polygons outside the box keep an infinite bound, which is never less than firstBound, so first
  // has not moved if none was inside.
  if (first == polygons_.size()) return false;

  float best = kNone;
  auto measure = [&](std::size_t i) {
    const Polygon& p = polygons_[i];
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(p.ref, &tile, &poly))) return;
    // The default filter's test (its own is not exported by the library).
    if (!(poly->flags & filter.getIncludeFlags()) || (poly->flags & filter.getExcludeFlags())) return;
    float closest[3];
    bool over = false;
    if (dtStatusFailed(query.closestPointOnPoly(p.ref, centre, closest, &over))) return;
    const float d[3] = {centre[0] - closest[0], centre[1] - closest[1], centre[2] - closest[2]};
    float distance;
    if (over) {
      const float above = std::abs(d[1]) - p.climb;
      distance = above > 0 ? above * above : 0.0f;
    } else {
      distance = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    }
    if (distance < best) {
      best = distance;
      ref = p.ref;
      std::copy(closest, closest + 3, nearest);
    }
  };
  // The lowest bound goes first because it tends to give a small best at once, which rules out
  // more of the rest. If the filter rejects it, best stays infinite and the loop still tries the
  // others in the box, while those outside fail the strict comparison.
  measure(first);
  for (std::size_t i = 0; i < polygons_.size(); ++i)
    if (i != first && lowerBound_[i] < best) measure(i);
  return ref != 0;
}

}  // namespace engine::detail
