/*
 * Turns the kit's command-line options into a LocalKitOptions and installs a LocalKit built from
 * it. Apply is called once per option and gathers the results in the same options object, which
 * Install then takes; a refused value leaves that object as it was.
 */
#include "game/ui/kit/KitCommandLine.h"

#include <charconv>
#include <memory>

#include "game/ui/kit/Kit.h"
#include "game/ui/kit/LocalKit.h"

namespace kit {

bool KitCommandLine::Takes(std::string_view option) {
  // Keep this list in step with the branches of Apply: a name missing there ends in its "not a kit
  // option" error.
  return option == "--kit-log" || option == "--kit-init" || option == "--real-name" || option == "--kit-answer-frames";
}

std::optional<std::string> KitCommandLine::Apply(std::string_view option, std::string_view value,
                                                 LocalKitOptions& options) {
  const std::string opt(option), val(value);
  if (option == "--kit-log") {
    if (value.empty()) return opt + " needs a file name";
    options.debugLogPath = val;
  } else if (option == "--kit-init") {
    auto ok = ParseKitInit(value);
    if (!ok) return opt + " takes ok or fail, not \"" + val + "\"";
    options.initSucceeds = *ok;
  } else if (option == "--real-name") {
    auto mode = ParseRealNameMode(value);
    if (!mode) return opt + " takes verified, unverified or fail, not \"" + val + "\"";
    options.realName = *mode;
  } else if (option == "--kit-answer-frames") {
    int frames = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
    // from_chars stops at the first character it cannot use, so "12x" leaves end short of the
    // value's end and is refused, as are "" and "+5"; "0" and "601" parse but fall outside the
    // range.
    if (ec != std::errc() || end != value.data() + value.size() || frames < 1 || frames > 600)
      return opt + " takes a whole number of frames from 1 to 600, not \"" + val + "\"";
    options.answerDelayFrames = frames;
  } else {
    return "not a kit option: " + opt;
  }
  return std::nullopt;
}

const char* KitCommandLine::Help() {
  return "  --kit-log FILE      write the kit's debug log to FILE (kept apart from --log)\n"
         "  --kit-init ok|fail  the kit's initialisation succeeds (default) or fails\n"
         "  --real-name verified|unverified|fail\n"
         "                      what the kit answers to real-name queries (default unverified)\n"
         "  --kit-answer-frames N\n"
         "                      frames before the kit answers (default 3)\n";
}

bool KitCommandLine::Install(engine::World& world, const LocalKitOptions& options) {
  auto local = std::make_shared<LocalKit>(options);
  // Asked before the move below empties local. Without a log path there is nothing to open, which
  // counts as success.
  const bool ok = options.debugLogPath.empty() || local->debugLog().isOpen();
  Kit::Install(world, std::move(local));
  return ok;
}

}  // namespace kit
