#pragma once
#include <cstdint>

namespace Velmora::Orvel::Scripts {

enum class EventPriority : std::int32_t { High = 0, Medium = 1, Low = 2 };

// The enumeration name; an out-of-range value gives its number.
const char* ToString(EventPriority priority);

}  // namespace Velmora::Orvel::Scripts
