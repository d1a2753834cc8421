#pragma once
// A small scene where the props can be watched at work: a checkout desk handed a dozen
// goods at start, crates pushed up and down, the keyboard character, the truck and camera
// timelines on the keys 2 and 1, a scrollbar with its reset button, and a counter of the
// touch notifications. Opened with --scene props.
#include "game/catalogue/GoodsCatalogue.h"

namespace engine {
class World;
}

class PropsScene {
 public:
  static constexpr const char* kName = "Props";
  static constexpr int kDeskGoods = 12;

  static void Build(engine::World& world, const Velmora::Orvel::GoodsCatalogue& catalogue);
};
