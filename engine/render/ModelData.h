#pragma once
// A mesh loaded from a glTF file, held on the CPU: the node hierarchy is flattened (each
// node's transform baked into its primitives' vertices) and the triangles are grouped by
// material, so that one draw per material covers the whole model.
//
// glTF is right-handed; our world is left-handed with the same up and forward axes. The
// importer mirrors x (and turns the winding over) so that a model's front, +z, stays our
// forward and its right side stays on its right.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  Color color;  // COLOR_0, white without one
  float uv[2];  // TEXCOORD_0, origin at the image's top-left corner
};

struct ModelTexture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA, top row first
};

struct ModelMaterial {
  std::string name;
  Color baseColor = Color::White();
  int baseColorTexture = -1;  // into ModelData::textures
  // Kept for the shading to come; the current shading ignores them.
  float metallic = 1.0f;
  float roughness = 1.0f;
  int metallicRoughnessTexture = -1;
  bool blend = false;  // alphaMode BLEND: drawn with the translucent meshes
  bool doubleSided = false;
};

// A run of triangles in one material: indices [firstIndex, firstIndex + indexCount).
struct ModelBatch {
  int material = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct ModelData {
  std::string path;
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
  std::vector<ModelMaterial> materials;  // at least one
  std::vector<ModelTexture> textures;
  std::vector<ModelBatch> batches;  // one per material in use, in material order
  int parts = 0;  // primitives placed by the node hierarchy
  Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace engine
