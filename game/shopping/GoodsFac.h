#pragma once
// The scene's goods factory: a kind or a name to its goods and icon templates, reached
// through GoodsFac::instance(). Look-ups never fail: without a matching row they give
// the empty record (no name, kind Cube, no templates).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/framework/Singleton.h"
#include "game/shopping/GoodItemType.h"

namespace Velmora::Orvel::Scripts {

class GoodsFac : public Singleton<GoodsFac> {
  ENGINE_COMPONENT(GoodsFac)

 public:
  static constexpr const char* kMenuPath = "Orvel/GoodsFac";

  struct GoodsItemConfig {
    std::string name;
    common::GoodItemType type = common::GoodItemType::Cube;
    engine::Handle<engine::SceneObject> iconPrefab;
    engine::Handle<engine::SceneObject> prefab;
  };

  std::vector<GoodsItemConfig> configs;
  // Source material for tooling; nothing reads these while the game runs.
  std::vector<engine::Handle<engine::SceneObject>> icons;
  std::vector<engine::Handle<engine::SceneObject>> prefabs;

  // The first row of that kind.
  GoodsItemConfig GetGoodItemConfig(common::GoodItemType type) const;
  // The first row of exactly that name (case-sensitive; an empty name matches only an
  // empty name).
  GoodsItemConfig GetGoodItemConfig(std::string_view name) const;
  GoodsItemConfig GetGoodItemConfig(const char* name) const { return GetGoodItemConfig(std::string_view(name)); }
};

}  // namespace Velmora::Orvel::Scripts
