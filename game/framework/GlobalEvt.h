/*
 * The game hub's event keys; values 0 to 3 index ListenerTable's array directly.
 */
#pragma once
#include <cstdint>

namespace Velmora::common {

enum class GlobalEvt : std::int32_t { AddScore = 0, GameTransport = 1, GameTransportEnd = 2, DragEnd = 3 };

const char* ToString(GlobalEvt evt);

}  // namespace Velmora::common
