#pragma once
// Coarser versions of a mesh for when it covers few pixels: its vertices merged on a grid
// over its bounds, so that a mesh far away (or in the shadow map) costs a fraction of its
// triangles. Made once at upload; works for any mesh, an artist's file included.
#include <cstdint>
#include <vector>

#include "engine/render/ModelData.h"

namespace engine::render_detail {

// Grid cells along the longest side of each coarser level, finest first.
inline constexpr int kLodCells[] = {24, 10, 4};
inline constexpr int kLodLevels = 1 + static_cast<int>(sizeof kLodCells / sizeof kLodCells[0]);
// A level is drawn while one of its cells covers at most this many pixels: finer detail
// would not show.
inline constexpr float kLodPixelsPerCell = 6.0f;

struct MeshLods {
  // The mesh's own vertices, then those the coarser levels add.
  std::vector<ModelVertex> vertices;
  // Level 0's indices (the mesh's own), then each coarser level's.
  std::vector<std::uint32_t> indices;
  // Per level, its batches into `indices`, in the mesh's material order. A level that would
  // save little repeats the finer one's batches.
  std::vector<std::vector<ModelBatch>> levels;
};

MeshLods BuildLods(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices,
                   const std::vector<ModelBatch>& batches);

// The level for a mesh whose bounding sphere is `diameterPixels` across on screen (or in
// the shadow map): the coarsest whose cells stay within `pixelsPerCell`.
int ChooseLod(float diameterPixels, float pixelsPerCell = kLodPixelsPerCell);

}  // namespace engine::render_detail
