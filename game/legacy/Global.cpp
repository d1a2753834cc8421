#include "game/legacy/Global.h"

GlobalValues& Global::Values() {
  static GlobalValues values;
  return values;
}
