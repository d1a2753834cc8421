#pragma once
#include "game/framework/EventCallback.h"

namespace Velmora::Orvel::Scripts {

// One deferred listener change of a hub.
template <class T1>
struct ActionBuffer {
  T1 evt{};
  EventCallback action;
  bool isOff = false;  // false: add the listener; true: remove it
};

}  // namespace Velmora::Orvel::Scripts
