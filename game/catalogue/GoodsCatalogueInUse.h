#pragma once
// The catalogue the scenes build their goods from. The app loads the file (its own or
// the one given by --catalogue), refuses to start on an error, and hands the result
// over with Set; the scene builder reads Get on every load. It is static so that it
// survives scene reloads.
//
// Without a Set, the first Get loads the shipped catalogue; should that fail, the error
// is logged and the catalogue is empty (no goods), so tests and tools never need the app.
#include "game/catalogue/GoodsCatalogue.h"

namespace Velmora::Orvel {

class GoodsCatalogueInUse {
 public:
  static void Set(GoodsCatalogue catalogue);
  static const GoodsCatalogue& Get();
  // Back to "not set": the next Get loads the shipped file again.
  static void Reset();
};

}  // namespace Velmora::Orvel
