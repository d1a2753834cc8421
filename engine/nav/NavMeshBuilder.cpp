/*
 * Turns triangles into a single-tile Detour mesh by running Recast's stages in order, each fed by
 * the ones before: heightfield, regions, contours, polygons, detail mesh, tile data. Input is
 * checked and the grid sized first, since the later stages rely on both. Settings mix world units
 * and cells, and Configure converts them to what Recast expects. The first step to fail puts a
 * short phrase in error and ends the build with null; success leaves error untouched.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {
// Overloaded by pointer type so that one deleter serves all five Recast objects; an early return
// in Build then frees whatever the earlier stages made.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

constexpr unsigned short kWalkFlag = 1;  // Detour's default filter rejects flags of 0
// About a square kilometre at the default cell size; far beyond any shop floor.
constexpr double kMaxCells = 1 << 24;

bool CheckInput(const NavGeometry& geometry, const NavBuildSettings& s, std::string& error) {
  if (geometry.empty()) {
    error = "no geometry";
    return false;
  }
  // Written as !(x > 0) so that NaN, which fails every comparison, is refused along with zero and
  // negatives; infinity needs the separate test.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !std::isfinite(s.cellSize) || !std::isfinite(s.cellHeight)) {
    error = "cell size and cell height must be positive";
    return false;
  }
  for (float v : geometry.vertices)
    if (!std::isfinite(v)) {
      error = "geometry has a vertex that is not a finite number";
      return false;
    }
  // Recast indexes the vertex array with these unchecked, so a bad index would read outside it.
  for (int index : geometry.triangles)
    if (index < 0 || index >= geometry.vertexCount()) {
      error = "geometry has a triangle with a vertex index out of range";
      return false;
    }
  return true;
}

// The grid: Recast's settings from ours, and bounds that fit the geometry.
bool Configure(const NavGeometry& geometry, const NavBuildSettings& s, rcConfig& cfg, std::string& error) {
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounded against the agent: headroom and radius up, climb down. With the defaults, height 2.0 /
  // 0.2 is 10 cells, climb 0.4 / 0.2 is 2, and radius 0.4 / 0.25 = 1.6 becomes 2 cells, or 0.5
  // units.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Recast takes region sizes as areas in cells, and the settings are side lengths in cells: 8
  // gives 64, 20 gives 400.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = 6;
  // The setting counts cells but Recast takes a world distance: 6 x 0.25 = 1.5. Below 0.9 it
  // becomes 0, which turns height sampling off.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
  cfg.bmax[1] += s.agentHeight;  // room above the highest surface
  // Heights are whole cells from the grid's base: a base on a whole number of cells keeps a
  // surface at such a height (a floor at 0) where it is, instead of up to a cell off.
  cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch;
  // A cell of margin: flat or degenerate input must still give a grid.
  for (int axis : {0, 2}) cfg.bmin[axis] -= cfg.cs, cfg.bmax[axis] += cfg.cs;
  // Checked before Recast sizes its grid: one stray far-off collider must not become
  // gigabytes of cells, nor a cell count that overflows an int.
  const double spanX = double(cfg.bmax[0]) - cfg.bmin[0], spanZ = double(cfg.bmax[2]) - cfg.bmin[2];
  // With cells of 0.25, a span of 1000 x 1000 is 16 million cells and passes; 1100 x 1100 is 19.4
  // million and is refused.
  if ((spanX / cfg.cs) * (spanZ / cfg.cs) > kMaxCells) {
    error = fmt::format("geometry spans too large an area to bake ({:.0f} x {:.0f})", spanX, spanZ);
    return false;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return true;
}

// Detour packs copies of these arrays into a block of its own, so both Recast meshes may be freed
// once this returns.
NavMeshPtr ToDetour(const rcPolyMesh* pmesh, const rcPolyMeshDetail* dmesh, const rcConfig& cfg,
                    const NavBuildSettings& s, std::string& error) {
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour wants the agent's sizes in world units, so they come from the settings and not from
  // cfg, which holds rounded cell counts.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "navigation data (too many vertices for one tile?)";
    return nullptr;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds. Until then it is still
  // ours, so a failure must free it here.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "navigation mesh init";
    return nullptr;
  }
  return mesh;
}

}  // namespace

NavMeshPtr NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& s, std::string& error) {
  if (!CheckInput(geometry, s, error)) return nullptr;
  rcConfig cfg{};
  if (!Configure(geometry, s, cfg, error)) return nullptr;
  rcContext ctx(false);
  const float* verts = geometry.vertices.data();
  const int nverts = geometry.vertexCount();
  const int* tris = geometry.triangles.data();
  const int ntris = geometry.triangleCount();

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "heightfield";
    return nullptr;
  }
  // Zero is Recast's unwalkable area. Only triangles within the slope limit get marked; steeper
  // ones are still rasterised, so walls go on blocking the way.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
    error = "rasterisation";
    return nullptr;
  }
  // This filter must run first: it makes low obstacles walkable again, and after the other two it
  // could bring back spans they had ruled out.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  // The order inside the condition matters: erosion pulls the walkable area in by the agent's
  // radius, the distance field measures what is left, and the regions grow from that field. The
  // border is 0 because there is only one tile.
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "regions";
    return nullptr;
  }
  RecastPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "contours";
    return nullptr;
  }
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "polygons";
    return nullptr;
  }
  RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "detail mesh";
    return nullptr;
  }
  // Recast does not treat an empty result as a failure. Caught here, it gets its own message
  // instead of the one about tile data.
  if (pmesh->npolys == 0) {
    error = "nothing walkable";
    return nullptr;
  }
  // Recast leaves the flags for the caller to fill, and a polygon without flags would be invisible
  // to queries. One shared area gives all polygons the same travel cost.
  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->areas[i] = 0;
    pmesh->flags[i] = kWalkFlag;
  }

  return ToDetour(pmesh.get(), dmesh.get(), cfg, s, error);
}

}  // namespace engine
