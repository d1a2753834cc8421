#pragma once
// The app's options that choose how the local kit answers and where its debug log goes:
//   --kit-log FILE                          the kit's debug log file
//   --kit-init ok|fail                      initialisation succeeds or fails
//   --real-name verified|unverified|fail    what real-name queries answer
//   --kit-answer-frames N                   frames before an answer arrives (1..600)
#include <optional>
#include <string>
#include <string_view>

#include "game/ui/kit/LocalKitOptions.h"

namespace engine {
class World;
}

namespace kit {

class KitCommandLine {
 public:
  // Whether this option is one of the kit's (each takes one value).
  static bool Takes(std::string_view option);
  // Applies one option; an error text when the value is not accepted.
  static std::optional<std::string> Apply(std::string_view option, std::string_view value, LocalKitOptions& options);
  // Lines for --help.
  static const char* Help();
  // Installs a local kit with these options as the world's kit. False (and logged)
  // when the debug log file cannot be opened; the kit is installed all the same.
  static bool Install(engine::World& world, const LocalKitOptions& options);
};

}  // namespace kit
