/*
 * Keeps the outcome of reading each model file, success or failure, in one process-wide table
 * keyed by path. LoadModel fills it through Read, which turns the file's bytes into shared,
 * read-only model data; LoadModelInfo sums up what LoadModel returns. One mutex guards the table
 * and the count of successes.
 */
#include "engine/render/ModelLibrary.h"

#include <fmt/format.h>

#include <mutex>
#include <unordered_map>

#include "engine/platform/Log.h"
#include "engine/render/PackagedFile.h"

namespace engine {

namespace {

using ModelResult = ResourceResult<std::shared_ptr<const ModelData>>;

// Files do not change while the game runs: a path is read once, and its failure is
// remembered so that the error is logged once.
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, ModelResult> entries;
  int loaded = 0;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

ModelResult Read(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!render_detail::ReadPackagedFile(path, bytes, error)) return ModelResult::Fail(error);
  auto data = ImportGltf(path, bytes);
  if (!data) return ModelResult::Fail(data.error());
  return ModelResult::Ok(std::make_shared<const ModelData>(std::move(data.value())));
}

}  // namespace

ModelResult LoadModel(const std::string& path) {
  Cache& cache = TheCache();
  // Held through the read as well, so two threads asking for one path parse it once, while asks
  // for other paths wait. The mutex is not recursive: nothing that Read calls may call LoadModel.
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.entries.find(path); it != cache.entries.end()) return it->second;
  ModelResult result = Read(path);
  if (result) ++cache.loaded;
  else Log::Error(fmt::format("model {}: {}", Log::Printable(path), Log::Printable(result.error(), 300)));
  return cache.entries.emplace(path, std::move(result)).first->second;
}

ResourceResult<ModelInfo> LoadModelInfo(const std::string& path) {
  // No lock is taken here, since LoadModel takes it; the shared pointer in `model` keeps the data
  // alive while it is counted.
  auto model = LoadModel(path);
  if (!model) return ResourceResult<ModelInfo>::Fail(model.error());
  const ModelData& data = *model.value();
  ModelInfo info;
  info.vertices = static_cast<int>(data.vertices.size());
  info.triangles = data.triangleCount();
  info.parts = data.parts;
  info.materials = static_cast<int>(data.materials.size());
  info.textures = static_cast<int>(data.textures.size());
  info.boundsMin = data.boundsMin;
  info.boundsMax = data.boundsMax;
  return ResourceResult<ModelInfo>::Ok(info);
}

int ModelsLoaded() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.loaded;
}

void ClearModelCache() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  cache.entries.clear();
  cache.loaded = 0;
}

}  // namespace engine
