#include "engine/render/MeshLod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace engine::render_detail {

namespace {

// A level is kept only when it drops at least this share of the finer level's triangles.
constexpr float kWorthwhileShare = 0.2f;
// ... and only when its surface seen along each axis stays within this share of the mesh's.
constexpr float kLargestAreaChange = 0.25f;

// Which way a normal mostly points (±x, ±y, ±z): vertices in one cell facing different
// ways stay apart, so a box keeps its hard edges.
int FacingClass(const Vec3& n) {
  const Vec3 a = glm::abs(n);
  if (a.x >= a.y && a.x >= a.z) return n.x >= 0 ? 0 : 1;
  if (a.y >= a.z) return n.y >= 0 ? 2 : 3;
  return n.z >= 0 ? 4 : 5;
}

struct Grid {
  Vec3 origin{0};
  float cell = 1;
  std::array<int, 3> dims{1, 1, 1};

  Grid(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices, int cells) {
    Vec3 lo(1e30f), hi(-1e30f);
    for (auto i : indices) {
      lo = glm::min(lo, vertices[i].position);
      hi = glm::max(hi, vertices[i].position);
    }
    const Vec3 extent = glm::max(hi - lo, Vec3(1e-6f));
    cell = std::max({extent.x, extent.y, extent.z}) / static_cast<float>(cells);
    origin = lo;
    for (int a = 0; a < 3; ++a) dims[a] = std::max(1, static_cast<int>(std::ceil(extent[a] / cell)));
  }
  int CellOf(const Vec3& p) const {
    int c[3];
    for (int a = 0; a < 3; ++a) c[a] = std::clamp(static_cast<int>((p[a] - origin[a]) / cell), 0, dims[a] - 1);
    return (c[2] * dims[1] + c[1]) * dims[0] + c[0];
  }
};

struct MergedVertex {
  Vec3 normal{0};
  glm::vec4 color{0};
  float uv[2] = {0, 0};
  int count = 0;
};

class LevelBuilder {
 public:
  LevelBuilder(MeshLods& out, const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices,
               int cells)
      : out_(out), vertices_(vertices), grid_(vertices, indices, cells) {
    // One position per cell for every material: neighbouring triangles stay joined.
    std::unordered_map<int, std::pair<Vec3, int>> sums;
    for (auto i : indices) {
      auto& s = sums[grid_.CellOf(vertices[i].position)];
      s.first += vertices[i].position;
      ++s.second;
    }
    for (const auto& [cell, s] : sums) cellPosition_[cell] = s.first / static_cast<float>(s.second);
  }

  // Appends the batch's triangles with merged vertices; returns how many indices it added.
  std::uint32_t AddBatch(const ModelBatch& batch) {
    std::map<std::pair<int, int>, int> merged;  // (cell, facing) -> into mergedVertices
    std::vector<MergedVertex> mergedVertices;
    std::vector<std::array<int, 3>> triangles;
    std::set<std::array<int, 3>> seen;
    for (std::uint32_t t = 0; t + 2 < batch.indexCount; t += 3) {
      std::array<int, 3> cells{}, tri{};
      for (int k = 0; k < 3; ++k) {
        const ModelVertex& v = vertices_[out_.indices[batch.firstIndex + t + k]];
        cells[k] = grid_.CellOf(v.position);
        auto [it, fresh] = merged.emplace(std::make_pair(cells[k], FacingClass(v.normal)),
                                          static_cast<int>(mergedVertices.size()));
        if (fresh) mergedVertices.emplace_back();
        MergedVertex& m = mergedVertices[it->second];
        m.normal += v.normal;
        m.color += glm::vec4(v.color.r, v.color.g, v.color.b, v.color.a);
        if (m.count++ == 0) std::copy(v.uv, v.uv + 2, m.uv);
        tri[k] = it->second;
      }
      if (cells[0] == cells[1] || cells[1] == cells[2] || cells[0] == cells[2]) continue;  // collapsed
      // The same triangle twice (from either side it was merged): once is enough.
      std::array<int, 3> key = tri;
      std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
      if (seen.insert(key).second) triangles.push_back(tri);
    }
    return Emit(mergedVertices, merged, triangles);
  }

 private:
  std::uint32_t Emit(const std::vector<MergedVertex>& mergedVertices,
                     const std::map<std::pair<int, int>, int>& merged,
                     const std::vector<std::array<int, 3>>& triangles) {
    const auto base = static_cast<std::uint32_t>(out_.vertices.size());
    out_.vertices.resize(base + mergedVertices.size());
    for (const auto& [key, index] : merged) {
      const MergedVertex& m = mergedVertices[index];
      ModelVertex& v = out_.vertices[base + index];
      v.position = cellPosition_.at(key.first);
      const float len = glm::length(m.normal);
      v.normal = len > 1e-6f ? m.normal / len : Vec3(0, 1, 0);
      const glm::vec4 c = m.color / static_cast<float>(m.count);
      v.color = Color{c.r, c.g, c.b, c.a};
      std::copy(m.uv, m.uv + 2, v.uv);
    }
    std::uint32_t added = 0;
    for (const auto& tri : triangles) {
      const Vec3 a = out_.vertices[base + tri[0]].position, b = out_.vertices[base + tri[1]].position,
                 c = out_.vertices[base + tri[2]].position;
      const Vec3 facing = out_.vertices[base + tri[0]].normal + out_.vertices[base + tri[1]].normal +
                          out_.vertices[base + tri[2]].normal;
      // Merging can turn a thin triangle over: it would show its back.
      if (glm::dot(glm::cross(b - a, c - a), facing) <= 0.0f) continue;
      for (int k : tri) out_.indices.push_back(base + static_cast<std::uint32_t>(k));
      added += 3;
    }
    return added;
  }

  MeshLods& out_;
  const std::vector<ModelVertex>& vertices_;
  Grid grid_;
  std::unordered_map<int, Vec3> cellPosition_;
};

std::uint32_t IndexCount(const std::vector<ModelBatch>& batches) {
  std::uint32_t n = 0;
  for (const auto& b : batches) n += b.indexCount;
  return n;
}

// The surface's area seen along each axis (front and back both count): a silhouette's
// measure that a grid of wires merged into a sheet cannot keep.
Vec3 ProjectedArea(const MeshLods& lods, const std::vector<ModelBatch>& batches) {
  Vec3 area(0);
  for (const auto& b : batches)
    for (std::uint32_t t = b.firstIndex; t + 2 < b.firstIndex + b.indexCount; t += 3) {
      const Vec3 a = lods.vertices[lods.indices[t]].position, p = lods.vertices[lods.indices[t + 1]].position,
                 c = lods.vertices[lods.indices[t + 2]].position;
      area += 0.5f * glm::abs(glm::cross(p - a, c - a));
    }
  return area;
}

}  // namespace

MeshLods BuildLods(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices,
                   const std::vector<ModelBatch>& batches) {
  MeshLods out;
  out.vertices = vertices;
  out.indices = indices;
  out.levels.push_back(batches);
  for (int cells : kLodCells) {
    const std::vector<ModelBatch>& finer = out.levels.back();
    if (indices.empty()) {
      out.levels.push_back(finer);
      continue;
    }
    const std::size_t indicesBefore = out.indices.size(), verticesBefore = out.vertices.size();
    LevelBuilder builder(out, vertices, indices, cells);
    std::vector<ModelBatch> level;
    for (const auto& b : batches) {
      const auto first = static_cast<std::uint32_t>(out.indices.size());
      level.push_back({b.material, first, builder.AddBatch(b)});
    }
    // Thin parts (a cart's wires) merge into solid sheets or vanish: such a mesh keeps the
    // finer level rather than change its look.
    const Vec3 own = ProjectedArea(out, batches), change = glm::abs(ProjectedArea(out, level) - own);
    const Vec3 scale = glm::max(own, Vec3(0.05f * (own.x + own.y + own.z) + 1e-12f));
    const float areaChange = std::max({change.x / scale.x, change.y / scale.y, change.z / scale.z});
    if (areaChange > kLargestAreaChange ||
        static_cast<float>(IndexCount(level)) > (1.0f - kWorthwhileShare) * static_cast<float>(IndexCount(finer))) {
      out.indices.resize(indicesBefore);
      out.vertices.resize(verticesBefore);
      level = finer;
    }
    out.levels.push_back(std::move(level));
  }
  return out;
}

int ChooseLod(float diameterPixels, float pixelsPerCell) {
  int level = 0;
  for (int l = 1; l < kLodLevels; ++l)
    if (diameterPixels <= pixelsPerCell * static_cast<float>(kLodCells[l - 1])) level = l;
  return level;
}

}  // namespace engine::render_detail
