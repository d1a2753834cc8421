// The game's options. Adding one is adding a row: pick the builder that fits its value
// (Switch, Number, Whole, Path, Choice, or Custom for its own check), give the name, the
// value's name for --help, the help text (lines joined by '\n') and the field of AppOptions
// it sets. The range in the row is both the check and the error message; --help prints the
// rows in this order.
#include "app/run/OptionTable.h"

#include <cstdio>

#include "game/ui/kit/KitCommandLine.h"

using namespace option_rows;

namespace {

// The kit checks its own values; its message may quote the value, which is echoed escaped.
OptionRow Kit(std::string name, std::string value, std::string help) {
  // The name is copied, not moved, into both Custom and the lambda: the order in which arguments
  // are evaluated is unspecified, so moving it could leave the capture empty.
  return Custom(name, std::move(value), std::move(help),
                [name](AppOptions& o, const std::string& v) -> std::optional<std::string> {
                  // The row's own name, dashes included, tells Apply which setting is meant, so
                  // one setter serves all four kit rows and writes only through o.kit.
                  auto error = kit::KitCommandLine::Apply(name, v, o.kit);
                  if (!error) return std::nullopt;
                  // The search uses the raw value, so it has to run before Echo changes the text.
                  // The empty check matters because find matches an empty string at position 0,
                  // which would put Echo's result at the front of a message that quotes nothing.
                  if (auto at = error->find(v); !v.empty() && at != std::string::npos) error->replace(at, v.size(), Echo(v));
                  return error;
                });
}

// ParseStart decides which words are accepted; the value text, the help and the error here only
// repeat them, so a new way of starting has to be added in all of these places. A refused word
// returns before the assignment and leaves autoplayStart as it was.
OptionRow AutoplayStart() {
  return Custom("--autoplay-start", "auto|button|drag|joy",
                "how the bot starts: the start button, a drag over the start screen\n"
                "(needs --real-name verified), a drag on the joystick area; auto (default)\n"
                "drags when verified and taps the button otherwise",
                [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
                  auto start = AutoplayGestures::ParseStart(v);
                  if (!start) return "--autoplay-start takes auto, button, drag or joy";
                  o.autoplayStart = *start;
                  return std::nullopt;
                });
}

// Bounds are inclusive: --fps takes 10 and 1000 but refuses 9.9. In a Number row a high bound of
// 1e300 or more counts as open, so --screenshot-every with 1e308 reports "needs a number of
// seconds, 0.05 or more". The range is also the last check before Store casts to the field's type,
// so a high bound must fit that type: --seed stops at 4294967295, the largest 32-bit unsigned
// value.
std::vector<OptionRow> MakeTable() {
  using O = AppOptions;
  return {
      Switch("--headless", "no window; frames of a fixed length (see --fps)", &O::headless),
      // Below 10 a frame outlasts what physics catches up on (8 steps of 0.02 s) and the
      // shoppers' steering, so the game would run slow and jerky rather than just coarse.
      Number("--fps", "N", 10, 1000, "frames per second of headless runs (default 60; 10 to 1000)", &O::fps),
      Whole("--seed", "N", 0, 4294967295LL, "seed of the shared random generator (0..4294967295)", &O::seed),
      Switch("--autoplay", "a bot plays through the input layer; the run ends 5 s after the end panel", &O::autoplay),
      AutoplayStart(),
      Switch("--autoplay-pause", "the bot pauses 3 s into the game and resumes a second later", &O::autoplayPause),
      Switch("--autoplay-settings",
             "a bot opens the settings from the start screen, both agreement pages,\n"
             "the personal information and the three web pages (recorded, not opened,\n"
             "without a window), then closes them; the run ends there unless --autoplay\n"
             "plays a game afterwards",
             &O::autoplaySettings),
      Switch("--autoplay-miss", "while loading, the bot drops every fourth hold beside the truck", &O::autoplayMiss),
      Whole("--autoplay-restart", "N", 1, 10000,
            "the bot plays N games in a row (1 to 10000), each time restarting\n"
            "from the end panel 5 s after it appears; the run ends 5 s after the last",
            &O::autoplayGames, "a number of games"),
      Whole("--autoplay-pause-restart", "N", 1, 10000,
            "before every N-th of those games the bot begins one and leaves it 3 s in\n"
            "by the pause panel's restart button (not counted as a game)",
            &O::autoplayPauseRestart, "a number"),
      Number("--max-seconds", "N", 0, 1e308, "stop after N seconds of game time (frame time: a pause does not stretch it)",
             &O::maxSeconds, "a number of seconds"),
      Path("--screenshots", "DIR",
           "a PNG at every change of the game state or of the shown panels, and at the\n"
           "bot's moments: goods over the truck, the truck driving off",
           &O::screenshotDir),
      Number("--screenshot-every", "S", 0.05, 1e308, "with --screenshots, also a PNG every S seconds of game time",
             &O::screenshotEvery, "a number of seconds"),
      Choice("--scene", {"store", "props"},
             "the store game (default), or the props scene: a checkout desk, pushed\n"
             "crates, a keyboard character (arrows/WASD, Shift, space), timelines on\n"
             "the keys 1 and 2; with --autoplay a bot tries each of them",
             &O::scene),
      Switch("--show-routes", "draw the computer shoppers' waypoint routes (red lines)", &O::showRoutes),
      Custom("--quality", "low|high",
             "high (default) draws sun shadows and smooths edges; low draws neither,\n"
             "for slow machines",
             [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
               if (v != "low" && v != "high") return "--quality takes low or high";
               // Assigns either way, so "high" also clears a lowQuality set earlier. The match is
               // exact: "Low" has already been refused.
               o.lowQuality = v == "low";
               return std::nullopt;
             }),
      Custom("--window", "WxH",
             "the window's size in pixels (default 1280x720); headless, the screen the\n"
             "UI and the cameras lay out on, and the size of screenshots",
             [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
               int w = 0, h = 0;
               char tail = 0;
               // The trailing %c catches leftovers: "390x844" converts two items and passes,
               // "390x844p" converts three and "390x" only one, so both are refused. A negative
               // side such as "-390x844" does parse, and then fails the lower bound.
               if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 100 || h < 100 || w > 8192 || h > 8192)
                 return "--window needs a size WxH, each side from 100 to 8192 pixels (e.g. 390x844)";
               // Both sides are checked before either is stored, so a refusal never leaves a new
               // width beside an old height.
               o.windowWidth = w;
               o.windowHeight = h;
               return std::nullopt;
             }),
      Path("--summary", "FILE", "a JSON summary of the run, written on exit", &O::summaryPath),
      Path("--log", "FILE", "also write the log to FILE (appended to a log of ours; any other file is refused)",
           &O::logPath),
      Path("--catalogue", "FILE", "the goods catalogue to load instead of the shipped one", &O::cataloguePath),
      Path("--record", "FILE", "write the run's input, frame by frame, to FILE (for --replay)", &O::recordPath),
      Path("--replay", "FILE", "play back a file written by --record, without a bot: the same game, the same stateHash",
           &O::replayPath),
      Kit("--kit-log", "FILE", "write the kit's debug log to FILE (kept apart from --log)"),
      Kit("--kit-init", "ok|fail", "the kit's initialisation succeeds (default) or fails"),
      Kit("--real-name", "verified|unverified|fail", "what the kit answers to real-name queries (default unverified)"),
      Kit("--kit-answer-frames", "N", "frames before the kit answers (default 3)"),
      Path("--audio-out", "FILE", "everything the game played, mixed, as a WAV file as long as the game's time",
           &O::audioOutPath),
      Switch("--check-assets",
             "load every model, icon, font and text the game ships, list them, and exit\n"
             "(0 only if every goods kind has its model and every file loads)",
             &O::checkAssets),
      Switch("--help", "this text", &O::help),
  };
}

}  // namespace

// The table is built on the first call, so code running during static initialisation can use it
// too. It is const and never grows, so references and row pointers taken from it stay valid until
// the statics are destroyed at exit.
const std::vector<OptionRow>& OptionTable() {
  static const std::vector<OptionRow> table = MakeTable();
  return table;
}

// Compares whole names, dashes included: "--fps" is found, "fps" and "--fps=60" are not. The row
// belongs to the table and must not be freed; with duplicate names the earlier row wins.
const OptionRow* FindOption(const std::string& name) {
  // The loop variable has to be a reference: the address of a copy would dangle once the function
  // returns.
  for (const auto& row : OptionTable())
    if (row.name == name) return &row;
  return nullptr;
}
