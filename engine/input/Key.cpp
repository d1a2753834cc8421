/*
 * Gives each key a printable name by using its enum value as an index into a fixed table.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {

namespace {
// The order must match enum Key. A name missing at the end would still compile and leave an empty
// string there.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A",      "B",      "C",      "D",      "E",         "F",          "G",         "H",
    "I",      "J",      "K",      "L",      "M",         "N",          "O",         "P",
    "Q",      "R",      "S",      "T",      "U",         "V",          "W",         "X",
    "Y",      "Z",      "Alpha0", "Alpha1", "Alpha2",    "Alpha3",     "Alpha4",    "Alpha5",
    "Alpha6", "Alpha7", "Alpha8", "Alpha9", "UpArrow",   "DownArrow",  "LeftArrow", "RightArrow",
    "Space",  "Escape", "Enter",  "LeftShift", "RightShift"};
}  // namespace

std::string_view KeyName(Key key) {
  const int i = static_cast<int>(key);
  // Key::Count and values outside the enum give "?".
  return i >= 0 && i < kKeyCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("?");
}

}  // namespace engine
