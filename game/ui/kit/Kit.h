#pragma once
// The world's kit. Made on first use as a local kit with default options; the app and
// tests install one of their choice before the scene starts. It lives as long as its
// world, across scene loads. The forms without a world use World::Current().
#include <memory>

#include "game/ui/kit/IKit.h"

namespace engine {
class World;
}

namespace kit {

class Kit {
 public:
  static IKit& Get();
  static IKit& Get(engine::World& world);
  // The installed kit, without making one.
  static IKit* Installed();
  static IKit* Installed(engine::World& world);
  static void Install(std::shared_ptr<IKit> kit);
  static void Install(engine::World& world, std::shared_ptr<IKit> kit);
  // Drops the installed kit; the next Get() makes a default one.
  static void Reset();
};

}  // namespace kit
