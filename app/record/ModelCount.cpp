/*
 * Counts the distinct model files that can be loaded, gathering paths from the scene's roots and
 * the goods catalogue into one set, so that a file used by many renderers counts once.
 */
#include "app/record/ModelCount.h"

#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "game/shopping/GoodsFac.h"

namespace {
// A null object, such as a catalogue row without a prefab, adds nothing.
void AddModels(const engine::SceneObject* object, std::set<std::string>& paths) {
  if (!object) return;
  for (const auto* mesh : object->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (!mesh->model.empty()) paths.insert(mesh->model);
}
}  // namespace

int SceneModelFiles(engine::World& world) {
  std::set<std::string> paths;
  for (const auto* root : world.Roots()) AddModels(root, paths);
  // Goods templates live outside the scene: reach them through the catalogue.
  for (const auto* fac : world.FindObjectsOfType<Velmora::Orvel::Scripts::GoodsFac>(true))
    for (const auto& row : fac->configs) {
      AddModels(row.prefab.get(), paths);
      AddModels(row.iconPrefab.get(), paths);
    }
  int loaded = 0;
  for (const auto& path : paths)
    if (engine::LoadModelInfo(path)) ++loaded;
  return loaded;
}
