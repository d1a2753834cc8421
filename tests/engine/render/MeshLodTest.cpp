/*
 * Checks how BuildLods thins a mesh into coarser levels and how ChooseLod picks one by size in
 * pixels. The helpers make meshes centred on the origin, and each goes to BuildLods with batches
 * written as material, first index and index count. The result holds one shared vertex and index
 * array, and the batches of a level are ranges in it, so the tests compare levels by adding up
 * index counts. The centring matters, because the facing check measures outwards from the origin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshLod.h"
#include "engine/render/ShapeGeometry.h"

using namespace engine;
using namespace engine::render_detail;

namespace {

struct Mesh {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// A unit cube whose faces are each an n x n grid with its own vertices (hard edges), wound
// outwards.
Mesh FineCube(int n) {
  Mesh m;
  const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& normal : normals) {
    // For the two y normals the cross product with (0, 1, 0) would be zero and normalizing it
    // would give NaN, so those faces take x as u.
    const Vec3 u = std::abs(normal.y) > 0.5f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), normal));
    const Vec3 v = glm::cross(normal, u);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        // The offsets run from -0.5 to 0.5, so a corner lies sqrt(0.75), about 0.866, from the
        // centre.
        const Vec3 p = 0.5f * normal + (i / float(n) - 0.5f) * u + (j / float(n) - 0.5f) * v;
        m.vertices.push_back({p, normal, Color::White(), {0, 0}});
      }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        // A row has n + 1 vertices, so c sits one row above a. With n = 12 and base 0, cell (0, 0)
        // uses a = 0, b = 1, c = 13, d = 14.
        const std::uint32_t a = base + j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
        m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
      }
  }
  // Outward winding, whatever u and v came out as.
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
               c = m.vertices[m.indices[t + 2]].position;
    if (glm::dot(glm::cross(b - a, c - a), m.vertices[m.indices[t]].normal) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
  return m;
}

Mesh Sphere() {
  Mesh m;
  const ShapeGeometry shape = ShapeGeometry::Build(MeshShape::Sphere);
  for (const auto& v : shape.vertices) m.vertices.push_back({v.position, v.normal, Color::White(), {0, 0}});
  m.indices = shape.indices;
  return m;
}

// Adds up indices, not triangles: three for each triangle, over the level's batches.
std::uint32_t Indices(const std::vector<ModelBatch>& level) {
  std::uint32_t n = 0;
  for (const auto& b : level) n += b.indexCount;
  return n;
}

// Every level's triangles face the way the mesh's did: outwards from the centre.
void ExpectOutwardAndInside(const MeshLods& lods, std::uint32_t ownIndices, float radius) {
  for (std::size_t l = 0; l < lods.levels.size(); ++l)
    for (const auto& batch : lods.levels[l]) {
      // A failed ASSERT leaves this helper but not the test that called it.
      ASSERT_LE(batch.firstIndex + batch.indexCount, lods.indices.size());
      for (std::uint32_t t = batch.firstIndex; t < batch.firstIndex + batch.indexCount; t += 3) {
        const Vec3 a = lods.vertices.at(lods.indices[t]).position, b = lods.vertices.at(lods.indices[t + 1]).position,
                   c = lods.vertices.at(lods.indices[t + 2]).position;
        // (The shape's own poles hold triangles of no area; merging drops those.)
        const float facing = glm::dot(glm::cross(b - a, c - a), a + b + c);
        // a + b + c is three times the triangle's centre, so a positive dot product means its
        // front looks away from the origin. Indices below ownIndices are the mesh's own triangles,
        // where zero area is allowed.
        if (t < ownIndices) EXPECT_GE(facing, 0.0f);
        else EXPECT_GT(facing, 0.0f) << "level " << l << " has a triangle turned in";
        for (const Vec3& p : {a, b, c}) EXPECT_LE(glm::length(p), radius + 1e-4f);
      }
    }
}

TEST(MeshLod, CoarserLevelsOfAFineMeshHaveFewerTrianglesAllFacingOut) {
  for (const Mesh& mesh : {Sphere(), FineCube(12)}) {
    const auto n = static_cast<std::uint32_t>(mesh.indices.size());
    const MeshLods lods = BuildLods(mesh.vertices, mesh.indices, {{0, 0, n}});
    ASSERT_EQ(lods.levels.size(), static_cast<std::size_t>(kLodLevels));
    EXPECT_EQ(Indices(lods.levels[0]), n) << "level 0 is the mesh as made";
    for (int l = 1; l < kLodLevels; ++l) EXPECT_LE(Indices(lods.levels[l]), Indices(lods.levels[l - 1]));
    EXPECT_LT(Indices(lods.levels.back()), n / 2);
    EXPECT_GT(Indices(lods.levels.back()), 0u) << "the coarsest level still shows something";
    // The bound is the distance to the cube's corners, so merging may not push a vertex out beyond
    // them.
    ExpectOutwardAndInside(lods, n, std::sqrt(0.75f));
  }
}

TEST(MeshLod, AMeshWithFewTrianglesKeepsThemAtEveryLevel) {
  const Mesh cube = FineCube(1);
  // 36 is 6 faces of 2 triangles with 3 indices. The array staying at 36 means the levels share
  // one range instead of holding copies.
  const MeshLods lods = BuildLods(cube.vertices, cube.indices, {{0, 0, 36}});
  EXPECT_EQ(lods.indices.size(), 36u) << "no level adds indices";
  for (const auto& level : lods.levels) EXPECT_EQ(Indices(level), 36u);
}

TEST(MeshLod, MergedVerticesKeepHardEdgesAndEachMaterialKeepsItsBatch) {
  Mesh cube = FineCube(12);
  // The first half of the triangles in material 0, the rest in material 1.
  const auto half = static_cast<std::uint32_t>(cube.indices.size() / 2);
  // FineCube(12) has 6 * 144 * 6 = 5184 indices, so half is 2592: a multiple of 3, and exactly
  // three whole faces for each material.
  const MeshLods lods = BuildLods(cube.vertices, cube.indices, {{0, 0, half}, {1, half, half}});
  for (const auto& level : lods.levels) {
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[0].material, 0);
    EXPECT_EQ(level[1].material, 1);
    EXPECT_GT(level[0].indexCount, 0u);
    EXPECT_GT(level[1].indexCount, 0u);
  }
  // A corner's vertices facing three ways stay three vertices: every normal stays on an axis.
  for (auto i : lods.indices) {
    // A normal averaged over two faces would be near (0.71, 0.71, 0), whose largest part falls
    // well short of 1.
    const Vec3 n = glm::abs(lods.vertices[i].normal);
    EXPECT_NEAR(std::max({n.x, n.y, n.z}), 1.0f, 1e-4f);
  }
}

TEST(MeshLod, AMeshOfThinWiresKeepsItsOwnTrianglesRatherThanTurnSolid) {
  // A basket's side: a grid of thin bars, 11 each way.
  Mesh wires;
  const Mesh bar = FineCube(1);
  for (int axis = 0; axis < 2; ++axis)
    for (int i = 0; i <= 10; ++i) {
      const auto base = static_cast<std::uint32_t>(wires.vertices.size());
      for (auto v : bar.vertices) {
        const Vec3 size = axis == 0 ? Vec3(1, 0.01f, 0.01f) : Vec3(0.01f, 0.01f, 1);
        // i from 0 to 10 places the bars from -0.5 to 0.5 in steps of 0.1.
        const Vec3 at = axis == 0 ? Vec3(0, 0, i / 10.0f - 0.5f) : Vec3(i / 10.0f - 0.5f, 0, 0);
        v.position = v.position * size + at;
        wires.vertices.push_back(v);
      }
      // The bar's indices start at 0, so they are moved up by the vertices already added.
      for (auto index : bar.indices) wires.indices.push_back(base + index);
    }
  const auto n = static_cast<std::uint32_t>(wires.indices.size());
  const MeshLods lods = BuildLods(wires.vertices, wires.indices, {{0, 0, n}});
  for (const auto& level : lods.levels) EXPECT_EQ(Indices(level), n);
}

TEST(MeshLod, TheLevelFollowsTheSizeOnScreen) {
  struct Case {
    float pixels;
    int level;
  };
  // The pairs sit on both sides of each switch: 145 and 144, 61 and 60, 25 and 24.
  const Case cases[] = {{2000, 0}, {145, 0}, {144, 1}, {61, 1}, {60, 2}, {25, 2}, {24, 3}, {0.5f, 3}};
  for (const auto& c : cases) EXPECT_EQ(ChooseLod(c.pixels), c.level) << c.pixels << " px";
  // A finer budget (the shadow map's) keeps finer levels for the same size.
  EXPECT_EQ(ChooseLod(60, 1.5f), 0);
  // With the default budget 60 px gave level 2, and 15 px lies between 24 and 0.5, which both gave
  // level 3.
  EXPECT_EQ(ChooseLod(15, 1.5f), 2);
}

}  // namespace
