#pragma once
// Builds the goods object templates from the loaded catalogue and fills the two
// catalogues that point at them. The scene builder calls it once per scene load (the
// world drops templates with the scene):
//
//   std::vector<engine::SceneObject*> BuildGoodsTemplates(
//       engine::World& world, const Velmora::Orvel::GoodsCatalogue& catalogue,
//       Velmora::Orvel::GoodsItemConfigAsset& asset, Velmora::Orvel::Scripts::GoodsFac& fac,
//       const GoodsTemplateOptions& options = {});
//
// One goods template per catalogue row, in row order (the result, for stocking shelves),
// named after its kind ("Cola"), with its pivot at the bottom centre. Each carries:
//   - GoodsItemController with the row's kind, reward, score, H, S, flyTime, flyHeight,
//     attachDis and attachSpeed;
//   - a BoxCollider the size of the goods, disabled (goods on shelves and in carts do not
//     collide; throwing out and dropping enable it);
//   - a kinematic RigidBody (held goods are placed, not simulated, until released);
//   - the look: a MeshRenderer drawing models/<kind>.glb fitted to the goods' size when
//     that file is packaged; else one of the row's shape and colour, plus a second one in
//     the accent colour when the row has two.
// And one 3D icon template per row, "<kind>_icon": the look alone, scaled to fit a unit
// cube. Each row adds, in order, a GoodItemConfig (icon sprite goods/icons/<kind>.png
// when that file is packaged, else none) to `asset` and a GoodsItemConfig named after
// the kind to `fac`; rows already there stay in front.
#include <string>
#include <vector>

#include "game/catalogue/GoodsCatalogue.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace Velmora::Orvel {
class GoodsItemConfigAsset;
namespace Scripts {
class GoodsFac;
}
}  // namespace Velmora::Orvel

struct GoodsTemplateOptions {
  // Layer of the goods templates (the goods list's pointer ray passes through it, so it
  // should not be the floor's). -1: the layer named "Goods" when one is defined, else 0.
  int goodsLayer = -1;
};

std::vector<engine::SceneObject*> BuildGoodsTemplates(engine::World& world, const Velmora::Orvel::GoodsCatalogue& catalogue,
                                                      Velmora::Orvel::GoodsItemConfigAsset& asset,
                                                      Velmora::Orvel::Scripts::GoodsFac& fac,
                                                      const GoodsTemplateOptions& options = {});

// The packaged path of a kind's 2D icon.
std::string GoodsIconPath(Velmora::common::GoodItemType kind);
// "models/<kind>.glb" when that file is packaged, else empty.
std::string GoodsModelPath(Velmora::common::GoodItemType kind);
