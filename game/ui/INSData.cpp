#include "game/ui/INSData.h"

bool& INSData::isFirstInit() {
  static bool first = true;
  return first;
}
