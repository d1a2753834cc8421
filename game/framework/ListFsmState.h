#pragma once
// One state of a ListFsm: every callback receives the pointer event that caused the change
// or the tick.
#include "game/framework/FsmState.h"

namespace Velmora::Orvel::Scripts {

template <class TEnum, class TEventData>
using ListFsmState = BasicFsmState<TEnum, const TEventData&>;

}  // namespace Velmora::Orvel::Scripts
