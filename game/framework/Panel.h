#pragma once
#include <cstdint>

namespace Velmora::Orvel::Scripts {

// The game's panel ids.
enum class Panel : std::int32_t { Main = 0, End = 1, Pause = 2, Playing = 3, Transport = 4, Joy = 5, Setting = 6 };

const char* ToString(Panel panel);

}  // namespace Velmora::Orvel::Scripts
