// glTF to ModelData. Steps: place every mesh by walking the scene's nodes (world matrix
// per node); count what that gives and refuse it over the limits before reading a
// vertex; read each primitive's accessors (bounds-checked against their buffers) into
// our space; group the triangles by material; copy materials and decoded images.
#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GltfAccessor.h"
#include "engine/render/ResourceLimits.h"
#include "engine/render/TinyGltf.h"

namespace engine::render_detail {

namespace {

using Fail = ResourceResult<ModelData>;

// One use of a mesh by a node. A mesh named by several nodes appears once for each, and its
// vertices are then read again for each placement.
struct PlacedMesh {
  int mesh;
  Mat4 toWorld;  // in glTF space
};

constexpr int kMaxNodeDepth = 64;  // deeper is a damaged (cyclic) hierarchy

// A node's local transform. A full matrix wins over the separate parts; otherwise the result is T
// * R * S, so a point is scaled first, then rotated, then moved. Parts that are absent leave the
// identity.
Mat4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    Mat4 m(1.0f);
    // glTF and glm both store matrices by column, so the 16 values copy straight across.
    for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
    return m;
  }
  Mat4 m(1.0f);
  if (node.translation.size() == 3)
    m = glm::translate(m, Vec3(node.translation[0], node.translation[1], node.translation[2]));
  if (node.rotation.size() == 4) {
    // glTF stores a rotation as x, y, z, w, while this constructor takes w first.
    glm::quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    m *= glm::mat4_cast(glm::normalize(q));
  }
  if (node.scale.size() == 3) m = glm::scale(m, Vec3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

// Walks depth first, handing each child its parent's world matrix. On false, `error` is set and
// `out` may already hold some meshes, so the caller must drop it.
bool PlaceNode(const tinygltf::Model& gltf, int index, const Mat4& parent, int depth, std::vector<PlacedMesh>& out,
               std::string& error) {
  if (index < 0 || index >= static_cast<int>(gltf.nodes.size())) {
    error = fmt::format("node {} does not exist", index);
    return false;
  }
  // Roots start at depth 0, so depth 64 still passes and 65 is refused. This is what ends the
  // recursion when nodes form a cycle.
  if (depth > kMaxNodeDepth) {
    error = "node hierarchy is too deep (a node is its own ancestor?)";
    return false;
  }
  const tinygltf::Node& node = gltf.nodes[index];
  Mat4 toWorld = parent * NodeMatrix(node);
  if (node.mesh >= 0) {
    if (node.mesh >= static_cast<int>(gltf.meshes.size())) {
      error = fmt::format("node {} names mesh {}, which does not exist", index, node.mesh);
      return false;
    }
    out.push_back({node.mesh, toWorld});
  }
  for (int child : node.children)
    if (!PlaceNode(gltf, child, toWorld, depth + 1, out, error)) return false;
  return true;
}

bool PlaceMeshes(const tinygltf::Model& gltf, std::vector<PlacedMesh>& out, std::string& error) {
  std::vector<int> roots;
  // The file's default scene comes first, then scene 0; -1 means the file has no scenes.
  int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : (gltf.scenes.empty() ? -1 : 0);
  if (scene >= static_cast<int>(gltf.scenes.size())) {
    error = fmt::format("scene {} does not exist", scene);
    return false;
  }
  if (scene >= 0) {
    roots = gltf.scenes[scene].nodes;
  } else {
    // No scene: every node that is nobody's child is a root.
    std::vector<bool> isChild(gltf.nodes.size(), false);
    // A child number out of range is skipped here; PlaceNode reports it on reaching the parent. If
    // every node is some node's child there are no roots, and ConvertGltf ends with nothing to
    // draw.
    for (const auto& node : gltf.nodes)
      for (int c : node.children)
        if (c >= 0 && c < static_cast<int>(isChild.size())) isChild[c] = true;
    for (int i = 0; i < static_cast<int>(gltf.nodes.size()); ++i)
      if (!isChild[i]) roots.push_back(i);
  }
  for (int root : roots)
    if (!PlaceNode(gltf, root, Mat4(1.0f), 0, out, error)) return false;
  return true;
}

// A mode of -1 is one left unset, which glTF takes as triangles.
bool IsTriangles(const tinygltf::Primitive& p) { return p.mode == TINYGLTF_MODE_TRIANGLES || p.mode == -1; }

// Vertices and indices the placed meshes will make, checked against the limits.
bool CheckTotals(const tinygltf::Model& gltf, const std::vector<PlacedMesh>& placed, std::string& error) {
  // Summed per placement, as ReadPrimitive appends the vertices anew each time: a mesh of 30,000
  // vertices placed by three nodes counts as 90,000.
  std::int64_t vertices = 0, indices = 0;
  for (const auto& pm : placed)
    for (const auto& prim : gltf.meshes[pm.mesh].primitives) {
      if (!IsTriangles(prim)) continue;
      auto pos = prim.attributes.find("POSITION");
      // ReadPrimitive looks up POSITION with at(), which would throw if this check had not refused
      // the primitive first.
      if (pos == prim.attributes.end() || pos->second < 0 || pos->second >= static_cast<int>(gltf.accessors.size())) {
        error = "a primitive has no positions";
        return false;
      }
      const auto count = static_cast<std::int64_t>(gltf.accessors[pos->second].count);
      vertices += count;
      // An index accessor that does not exist is counted as if unindexed; ReadPrimitive then fails
      // when it opens it.
      bool indexed = prim.indices >= 0 && prim.indices < static_cast<int>(gltf.accessors.size());
      indices += indexed ? static_cast<std::int64_t>(gltf.accessors[prim.indices].count) : count;
    }
  if (vertices > kMaxMeshVertices) {
    error = fmt::format("{} vertices, over the limit of {}", vertices, kMaxMeshVertices);
    return false;
  }
  if (indices > kMaxMeshIndices) {
    error = fmt::format("{} indices, over the limit of {}", indices, kMaxMeshIndices);
    return false;
  }
  return true;
}

// Triangles of one primitive, in our vertex numbering, waiting to be grouped by material.
struct PendingTriangles {
  // The number from the file, which may lie past the last material until ConvertGltf replaces it
  // with the default.
  int material;
  std::vector<std::uint32_t> indices;
};

// Smooth normals for a primitive that has none: each vertex takes the area-weighted sum
// of its triangles' normals.
void ComputeNormals(std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices, std::uint32_t base) {
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    ModelVertex& a = vertices[indices[t]];
    ModelVertex& b = vertices[indices[t + 1]];
    ModelVertex& c = vertices[indices[t + 2]];
    // The cross product's length is twice the triangle's area, which gives the weighting without
    // further work. The sums need normals that start at zero, as ReadPrimitive leaves them.
    Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  // Starts at `base` so that the finished normals of earlier primitives stay as they are. A vertex
  // with no triangle, or only flat ones, has a sum near zero and gets straight up instead of a
  // division by zero.
  for (std::size_t i = base; i < vertices.size(); ++i) {
    float len = glm::length(vertices[i].normal);
    vertices[i].normal = len > 1e-12f ? vertices[i].normal / len : Vec3(0, 1, 0);
  }
}

// Appends one placed primitive's vertices to `out` and its triangles to `pending`. A failure can
// come after vertices were added, so the caller must give up the whole model.
bool ReadPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& prim, const Mat4& toWorld,
                   int defaultMaterial, ModelData& out, std::vector<PendingTriangles>& pending, std::string& error) {
  AccessorReader positions, normals, colors, uvs, indices;
  if (!positions.Open(gltf, prim.attributes.at("POSITION"), error, "positions")) return false;
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  const std::size_t count = positions.count();
  // A missing attribute is no error: its reader stays closed and the loop below uses a default.
  // One that is present must match the positions in count, since the loop reads it with the same
  // index.
  auto optional = [&](const char* name, AccessorReader& r) {
    auto it = prim.attributes.find(name);
    if (it == prim.attributes.end()) return true;
    return r.Open(gltf, it->second, error, name) && r.RequireCount(count, error, name);
  };
  if (!optional("NORMAL", normals) || !optional("COLOR_0", colors) || !optional("TEXCOORD_0", uvs)) return false;

  // Mirror x into our left-handed space: p' = S * M * p, normals by the inverse transpose.
  const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));
  const Mat4 placement = mirror * toWorld;
  // The inverse transpose keeps normals perpendicular under uneven scale. Leaving the mirror
  // aside, a scale of (2, 1, 1) turns the normal (1, 1, 0) into (0.5, 1, 0), still at right angles
  // to the surface direction (1, -1, 0), which becomes (2, -1, 0).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  for (std::size_t i = 0; i < count; ++i) {
    ModelVertex v{};
    v.position = Vec3(placement * positions.Vec(i, 3));
    v.normal = normals.open() ? glm::normalize(normalMatrix * Vec3(normals.Vec(i, 3))) : Vec3(0);
    glm::vec4 c = colors.open() ? colors.Vec(i, 4) : glm::vec4(1);
    v.color = Color{c.r, c.g, c.b, c.a};
    glm::vec4 uv = uvs.open() ? uvs.Vec(i, 2) : glm::vec4(0);
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    out.vertices.push_back(v);
  }

  PendingTriangles tris{prim.material >= 0 ? prim.material : defaultMaterial, {}};
  if (prim.indices >= 0) {
    if (!indices.Open(gltf, prim.indices, error, "indices")) return false;
    for (std::size_t i = 0; i < indices.count(); ++i) {
      auto index = static_cast<std::uint32_t>(indices.Scalar(i));
      // Checked against this primitive's own count, before `base` is added, so an index cannot
      // reach another primitive's vertices.
      if (index >= count) {
        error = fmt::format("index {} is past the primitive's {} vertices", index, count);
        return false;
      }
      tris.indices.push_back(base + index);
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) tris.indices.push_back(base + static_cast<std::uint32_t>(i));
  }
  // Drops one or two indices left over from an incomplete triangle: 8 become 6. The swap below
  // relies on whole triples.
  tris.indices.resize(tris.indices.size() / 3 * 3);
  // Mirroring turns the winding over, and so does a placement that is itself mirrored.
  if (glm::determinant(glm::mat3(toWorld)) > 0)
    for (std::size_t t = 0; t < tris.indices.size(); t += 3) std::swap(tris.indices[t + 1], tris.indices[t + 2]);
  // Must follow the winding swap, because the direction of the computed normals depends on the
  // order of the corners.
  if (!normals.open()) ComputeNormals(out.vertices, tris.indices, base);
  pending.push_back(std::move(tris));
  return true;
}

// Needs CopyTextures to have run, since imageOf looks at the copied pixels. Materials keep their
// order, so the numbers in the primitives still match.
void CopyMaterials(const tinygltf::Model& gltf, ModelData& out) {
  // Follows texture to image, because `out.textures` has one entry per image. Gives -1 for no
  // texture, a broken reference or an image without pixels.
  auto imageOf = [&](int texture) {
    if (texture < 0 || texture >= static_cast<int>(gltf.textures.size())) return -1;
    int source = gltf.textures[texture].source;
    if (source < 0 || source >= static_cast<int>(out.textures.size()) || out.textures[source].pixels.empty()) return -1;
    return source;
  };
  for (const auto& m : gltf.materials) {
    ModelMaterial mat;
    mat.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
      mat.baseColor = Color{static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                            static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
    mat.baseColorTexture = imageOf(pbr.baseColorTexture.index);
    mat.metallic = static_cast<float>(pbr.metallicFactor);
    mat.roughness = static_cast<float>(pbr.roughnessFactor);
    mat.metallicRoughnessTexture = imageOf(pbr.metallicRoughnessTexture.index);
    mat.blend = m.alphaMode == "BLEND";
    mat.doubleSided = m.doubleSided;
    out.materials.push_back(std::move(mat));
  }
}

void CopyTextures(const tinygltf::Model& gltf, ModelData& out) {
  for (const auto& image : gltf.images) {
    ModelTexture t;
    // An external image that could not be found is left empty; its materials go untextured.
    if (image.component == 4 && image.bits == 8 && !image.image.empty()) {
      t.width = image.width;
      t.height = image.height;
      t.pixels = image.image;
    }
    // Added even when empty, so that image numbers keep matching positions in `out.textures`.
    out.textures.push_back(std::move(t));
  }
}

// Sorting puts equal materials side by side, so each gets one batch, and the stable sort keeps
// file order within it. Materials 1, 0, 1 with 6, 3 and 9 indices give material 0 a batch of 3
// starting at 0, and material 1 a batch of 15 starting at 3.
void GroupByMaterial(std::vector<PendingTriangles>& pending, ModelData& out) {
  std::stable_sort(pending.begin(), pending.end(),
                   [](const PendingTriangles& a, const PendingTriangles& b) { return a.material < b.material; });
  for (const auto& p : pending) {
    if (p.indices.empty()) continue;
    if (out.batches.empty() || out.batches.back().material != p.material)
      out.batches.push_back({p.material, static_cast<std::uint32_t>(out.indices.size()), 0});
    out.indices.insert(out.indices.end(), p.indices.begin(), p.indices.end());
    out.batches.back().indexCount += static_cast<std::uint32_t>(p.indices.size());
  }
}

void ComputeBounds(ModelData& out) {
  if (out.vertices.empty()) return;
  // Seeded from a real vertex, so a model that lies away from the origin does not get the origin
  // inside its bounds.
  out.boundsMin = out.boundsMax = out.vertices.front().position;
  for (const auto& v : out.vertices) {
    out.boundsMin = glm::min(out.boundsMin, v.position);
    out.boundsMax = glm::max(out.boundsMax, v.position);
  }
}

}  // namespace

ResourceResult<ModelData> ConvertGltf(const tinygltf::Model& gltf, const std::string& path) {
  std::vector<PlacedMesh> placed;
  std::string error;
  // CheckTotals indexes the meshes by number unchecked, relying on PlaceNode having refused any
  // that do not exist.
  if (!PlaceMeshes(gltf, placed, error) || !CheckTotals(gltf, placed, error)) return Fail::Fail(error);

  ModelData out;
  out.path = path;
  CopyTextures(gltf, out);
  CopyMaterials(gltf, out);
  // Primitives without a material (or naming one that is missing) get a plain white one.
  const int defaultMaterial = static_cast<int>(out.materials.size());
  std::vector<PendingTriangles> pending;
  for (const auto& pm : placed)
    for (const auto& prim : gltf.meshes[pm.mesh].primitives) {
      if (!IsTriangles(prim)) continue;
      if (!ReadPrimitive(gltf, prim, pm.toWorld, defaultMaterial, out, pending, error)) return Fail::Fail(error);
      // ReadPrimitive has just pushed an entry, so back() is this primitive's. With 3 materials
      // the default is number 3, and a primitive naming 7 is moved to 3.
      if (pending.back().material >= defaultMaterial) pending.back().material = defaultMaterial;
      ++out.parts;
    }
  if (out.vertices.empty()) return Fail::Fail("no triangles to draw");
  bool needsDefault = std::any_of(pending.begin(), pending.end(),
                                  [&](const PendingTriangles& p) { return p.material == defaultMaterial; });
  // Added only when used. Nothing else may be appended to the materials before this, or the
  // default would not land at `defaultMaterial`.
  if (needsDefault) out.materials.push_back(ModelMaterial{"default"});
  GroupByMaterial(pending, out);
  ComputeBounds(out);
  return Fail::Ok(std::move(out));
}

}  // namespace engine::render_detail
