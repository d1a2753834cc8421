#pragma once
// One row of the goods configuration asset: a kind's 2D icon, its goods template and a
// 3D icon template. A new row is empty.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/shopping/GoodItemType.h"

namespace Velmora::Orvel {

struct GoodItemConfig {
  // A sprite: the resource path an engine::Image shows.
  std::string icon;
  engine::Handle<engine::SceneObject> prefab;
  common::GoodItemType type = common::GoodItemType::Cube;
  engine::Handle<engine::SceneObject> icon3d;
};

}  // namespace Velmora::Orvel
