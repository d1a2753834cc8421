#pragma once
// Texts the kit ships with the game (agreement pages), read from the packaged resources.
#include <optional>
#include <string>
#include <string_view>

namespace kit {

class KitTexts {
 public:
  // "texts/<name>"; nothing (and an error logged) when it cannot be read.
  static std::optional<std::string> Load(std::string_view name);
};

}  // namespace kit
