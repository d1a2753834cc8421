#include "game/scene/StoreWayFinding.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/World.h"
#include "game/scene/StoreLayout.h"
#include "game/shopping/DrawAILine.h"

using engine::Vec3;

namespace store {
namespace {

struct Route {
  const char* name;
  bool active;
  std::vector<engine::Vec2> points;  // x, z
};

// Just above the floor, at the height of the cart model whose distance counts, so that the
// red lines show over the tiles.
constexpr float kPointHeight = 0.15f;

std::vector<Route> Routes() {
  // The aisles' middles along z. A shopper there touches the trigger volumes of the shelves
  // on both sides. Carts cannot pass each other everywhere, so the routes keep to one way:
  // up (+z) the far west aisle and the inner east one, down the inner west and the far east
  // ones, east along the back wall, round the front island clockwise.
  const float d = kShelfDepth;
  const float westAisle = (-kHalfWidth + d + kGondolaX[0] - d) / 2;  // wall shelves | first gondola
  const float innerWest = (kGondolaX[0] + kGondolaX[1]) / 2;
  const float innerEast = (kGondolaX[2] + kGondolaX[3]) / 2;
  const float eastAisle = -westAisle;
  const float front = kRunCentres[0] - kShelfRunLength / 2 - 1.2f;
  const float cross = (kRunCentres[0] + kRunCentres[1]) / 2;
  const float top = kRunCentres[1] + kShelfRunLength / 2 + 1.5f;
  const float back = kBackZ - d - 1.6f;  // in the back shelves' trigger volumes
  // The centre aisle holds two islands; the gaps beside them are too narrow for a cart, so
  // its route keeps to the open floor before the first, close to the gondolas' faces and in
  // the island's trigger volume.
  const float centreLane = kGondolaX[2] - d - 1.3f;
  constexpr float kIslandHalfDepth = 1.5f;
  const float beforeIsland = kRunCentres[0] + 1.0f - kIslandHalfDepth - 1.2f;
  return {
      {"WestLoop", true,
       {{westAisle, front}, {westAisle, cross}, {westAisle, top}, {-12, back}, {innerWest, top}, {innerWest, cross},
        {innerWest, front}}},
      {"CentreFront", true,
       {{-centreLane, front}, {-centreLane, beforeIsland}, {0, beforeIsland}, {centreLane, beforeIsland},
        {centreLane, front}}},
      {"EastLoop", true,
       {{innerEast, front}, {innerEast, cross}, {innerEast, top}, {12, back}, {eastAisle, top}, {eastAisle, cross},
        {eastAisle, front}}},
      {"FrontRow", false, {{-16, front - 1}, {0, front - 1}, {16, front - 1}}},
      {"BackRow", true,
       {{westAisle, cross}, {westAisle, top}, {-12, back}, {0, back}, {12, back}, {eastAisle, top}, {eastAisle, cross}}},
      {"OuterLoop", true,
       {{westAisle, front}, {westAisle, top}, {-12, back}, {0, back}, {12, back}, {eastAisle, top}, {eastAisle, front}}},
      {"GrandTour", true,
       {{westAisle, front}, {westAisle, top}, {-12, back}, {innerWest, top}, {innerWest, front}, {-centreLane, front},
        {-centreLane, beforeIsland}, {centreLane, beforeIsland}, {centreLane, front}, {innerEast, front},
        {innerEast, top}, {12, back}, {eastAisle, top}, {eastAisle, front}}},
      {"Unmarked", true, {}},
  };
}

}  // namespace

engine::SceneObject* BuildStoreWayFinding(engine::World& world) {
  auto* root = world.CreateObject("AI way-finding");
  for (const Route& r : Routes()) {
    auto* group = world.CreateObject(r.name, root);
    for (std::size_t i = 0; i < r.points.size(); ++i)
      world.CreateObject(fmt::format("Point{}", i), group)
          ->transform()
          .SetPosition(Vec3(r.points[i].x, kPointHeight, r.points[i].y));
    group->AddComponent<DrawAILine>();
    group->SetActive(r.active);
  }
  return root;
}

}  // namespace store
