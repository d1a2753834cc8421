#pragma once
// The loading bay, built by code like the rest of the scene: a yard with the truck (cab,
// a cargo bed with low walls, four wheels on wheel colliders, the cargo volume over the
// bed), the loading set that is switched on while the player loads, and the Transport
// panel with the goods list along the bottom edge and the truck's running count.
//
//   auto bay = LoadingBay::BuildYard(world, bayCentre);        // before the canvas
//   auto* panel = LoadingBay::BuildPanel(canvas, main, bay, goodsConfig);  // before the panel controller
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/shopping/GoodsItemConfigAsset.h"

class MainCanvas;

namespace engine {
class World;
}

namespace Velmora::Orvel::Scripts {
class ItemList;
class PanelTransport;
class Truck;
}  // namespace Velmora::Orvel::Scripts

class LoadingBay {
 public:
  struct Yard {
    Velmora::Orvel::Scripts::Truck* truck = nullptr;
    engine::SceneObject* loadingSet = nullptr;  // inactive until loading begins
    engine::SceneObject* guideLine = nullptr;   // carries the goods list's line renderer
    engine::SceneObject* outBuilding = nullptr;  // shown when the Transport panel opens
  };

  // Where the truck parks, relative to the bay's centre, and how it faces (+x).
  static constexpr float kTruckYaw = 90;
  static engine::Vec3 TruckOffset() { return {0, 0, 3}; }

  // The goods list's strip along the bottom of the Transport panel.
  static constexpr float kListHeight = 150;

  static Yard BuildYard(engine::World& world, const engine::Vec3& bay);
  // The Transport panel under `canvas`, wired to the yard's truck and line.
  static Velmora::Orvel::Scripts::PanelTransport* BuildPanel(
      engine::SceneObject* canvas, MainCanvas* main, const Yard& yard,
      std::shared_ptr<const Velmora::Orvel::GoodsItemConfigAsset> config);
  // The goods list alone under `panel`, as BuildPanel makes it (the yard gives its line
  // and, when there is one, its truck).
  static Velmora::Orvel::Scripts::ItemList* BuildList(
      engine::SceneObject* panel, const Yard& yard, std::shared_ptr<const Velmora::Orvel::GoodsItemConfigAsset> config);
};
