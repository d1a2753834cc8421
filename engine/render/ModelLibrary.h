#pragma once
// Meshes from glTF 2.0 files (.glb, .gltf), loaded once per path and kept for the process.
// Works without a GL context: the game's asset check and summary ask it for counts, the
// renderer for the data it uploads.
//
// A file that cannot be read, is damaged, or is over a limit of ResourceLimits.h fails
// with one error line in the log, the first time it is asked for; later asks get the same
// failure quietly.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ModelData.h"
#include "engine/render/ResourceResult.h"

namespace engine {

struct ModelInfo {
  int vertices = 0;
  int triangles = 0;
  int parts = 0;
  int materials = 0;
  int textures = 0;
  Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
};

// `path` is under the assets ("models/ToyRabbit.glb"), or absolute (tools and tests).
ResourceResult<ModelInfo> LoadModelInfo(const std::string& path);
// The loaded mesh; the pointer stays valid until ClearModelCache.
ResourceResult<std::shared_ptr<const ModelData>> LoadModel(const std::string& path);
// Meshes loaded successfully so far (each path once).
int ModelsLoaded();
// Forgets every loaded and failed file (tests that rewrite a file under the same path).
void ClearModelCache();

// Parses a file's bytes; `path` names it in errors and resolves .gltf side files.
ResourceResult<ModelData> ImportGltf(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace engine
