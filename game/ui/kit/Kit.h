#pragma once
// The process's kit. Made on first use as a local kit with default options; the app and
// tests install one of their choice before the scene starts.
#include <memory>

#include "game/ui/kit/IKit.h"

namespace kit {

class Kit {
 public:
  static IKit& Get();
  // The installed kit, without making one.
  static IKit* Installed();
  static void Install(std::shared_ptr<IKit> kit);
  // Drops the installed kit; the next Get() makes a default one.
  static void Reset();

 private:
  static std::shared_ptr<IKit>& Slot();
};

}  // namespace kit
