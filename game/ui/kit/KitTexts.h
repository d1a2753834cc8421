#pragma once
// Texts the kit ships with the game (agreement pages), read from the assets folder.
#include <optional>
#include <string>
#include <string_view>

namespace kit {

class KitTexts {
 public:
  // "texts/<name>" under the assets folder; empty when it cannot be read (logged).
  static std::optional<std::string> Load(std::string_view name);
  // The assets folder: $SUPERMARKET_ASSETS, else ./assets, else assets next to the
  // executable's build tree.
  static std::string AssetsDir();
};

}  // namespace kit
