/*
 * Turns the command line into an options record and holds the matching help text. Parse walks the
 * arguments from left to right, writes each accepted value into the record and stops at the first
 * one it refuses, with a message in the result. Numbers go through small strict parsers that
 * return nothing unless the whole text fits, and the range limits are checked afterwards, at the
 * option. What this parser does not know is offered to the kit's command line before it is
 * refused.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/ui/kit/KitCommandLine.h"

namespace {

// The whole text has to be the number: "60fps" leaves ptr at the f and is refused, as is empty
// text. from_chars ignores the locale and takes neither leading blanks nor a plus sign.
std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan". Without the isfinite test a NaN would pass the callers'
  // range checks, because comparing it with < or > is false.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A fraction fails here ("2.5" stops at the point), and so does a value too large for int. "-3"
// parses, so the callers check the range.
std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Reading into an unsigned type refuses a minus sign, and 4294967296 comes back as out of range
// instead of wrapping to 0.
std::optional<std::uint32_t> ParseSeed(const std::string& text) {
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string AppOptions::Usage() {
  // The text is a format string: its one {} takes the kit's own help, and a literal brace added
  // elsewhere would have to be doubled. No line break follows the {}, so the kit's help has to end
  // with one for --window to start on its own line.
  return fmt::format(
      "Usage: supermarket [options]\n"
      "  --headless          no window; frames of a fixed length (see --fps)\n"
      "  --fps N             frames per second of headless runs (default 60)\n"
      "  --seed N            seed of the shared random generator (0..4294967295)\n"
      "  --autoplay          a bot plays through the input layer; the run ends 5 s after the end panel\n"
      "  --autoplay-start auto|button|drag|joy\n"
      "                      how the bot starts: the start button, a drag over the start screen\n"
      "                      (needs --real-name verified), a drag on the joystick area; auto (default)\n"
      "                      drags when verified and taps the button otherwise\n"
      "  --autoplay-pause    the bot pauses 3 s into the game and resumes a second later\n"
      "  --autoplay-settings a bot opens the settings from the start screen, both agreement pages,\n"
      "                      the personal information and the three web pages (recorded, not opened,\n"
      "                      without a window), then closes them; the run ends there unless --autoplay\n"
      "                      plays a game afterwards\n"
      "  --autoplay-miss     while loading, the bot drops every fourth hold beside the truck\n"
      "  --autoplay-restart N\n"
      "                      the bot plays N games in a row (1 to 10000), each time restarting\n"
      "                      from the end panel 5 s after it appears; the run ends 5 s after the last\n"
      "  --autoplay-pause-restart N\n"
      "                      before every N-th of those games the bot begins one and leaves it 3 s in\n"
      "                      by the pause panel's restart button (not counted as a game)\n"
      "  --max-seconds N     stop after N seconds of game time (frame time: a pause does not stretch it)\n"
      "  --screenshots DIR   a PNG at every change of the game state or of the shown panels, and at the\n"
      "                      bot's moments: goods over the truck, the truck driving off\n"
      "  --screenshot-every S\n"
      "                      with --screenshots, also a PNG every S seconds of game time\n"
      "  --scene store|props the store game (default), or the props scene: a checkout desk, pushed\n"
      "                      crates, a keyboard character (arrows/WASD, Shift, space), timelines on\n"
      "                      the keys 1 and 2; with --autoplay a bot tries each of them\n"
      "  --show-routes       draw the computer shoppers' waypoint routes (red lines)\n"
      "  --summary FILE      a JSON summary of the run, written on exit\n"
      "  --log FILE          also write the log to FILE\n"
      "  --catalogue FILE    the goods catalogue to load instead of the shipped one\n"
      "  --audio-out FILE    everything the game played, mixed, as a WAV file as long as the game's time\n"
      "{}"
      "  --window WxH        the window's size in pixels (default 1280x720); headless, the screen the\n"
      "                      UI and the cameras lay out on, and the size of screenshots\n"
      "  --check-assets      load every model, icon, font and text the game ships, list them, and exit\n"
      "                      (0 only if every goods kind has its model and every file loads)\n"
      "  --help              this text\n",
      kit::KitCommandLine::Help());
}

AppOptions::Parsed AppOptions::Parse(const std::vector<std::string>& args) {
  Parsed out;
  AppOptions& o = out.options;
  // Returns a copy of the result as it stands, so options accepted before the error are still set
  // in it; a caller has to look at error first.
  auto fail = [&](std::string message) {
    out.error = std::move(message);
    return out;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i onto the value, so the loop does not read it again as an option, and gives null when
    // the option is the last argument. The next argument is taken whatever it looks like, even if
    // it begins with dashes. The reference a still names the option afterwards, which the messages
    // rely on.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-start") {
      const auto* v = value();
      auto start = v ? AutoplayGestures::ParseStart(*v) : std::nullopt;
      if (!start) return fail("--autoplay-start takes auto, button, drag or joy");
      o.autoplayStart = *start;
    } else if (a == "--autoplay-pause") {
      o.autoplayPause = true;
    } else if (a == "--autoplay-settings") {
      o.autoplaySettings = true;
    } else if (a == "--check-assets") {
      o.checkAssets = true;
    } else if (a == "--show-routes") {
      o.showRoutes = true;
    } else if (a == "--autoplay-miss") {
      o.autoplayMiss = true;
    } else if (a == "--autoplay-restart") {
      const auto* v = value();
      auto n = v ? ParseCount(*v) : std::nullopt;
      if (!n || *n < 1 || *n > 10000) return fail("--autoplay-restart needs a number of games from 1 to 10000");
      o.autoplayGames = *n;
    } else if (a == "--autoplay-pause-restart") {
      const auto* v = value();
      auto n = v ? ParseCount(*v) : std::nullopt;
      if (!n || *n < 1 || *n > 10000) return fail("--autoplay-pause-restart needs a number from 1 to 10000");
      o.autoplayPauseRestart = *n;
    } else if (a == "--fps") {
      const auto* v = value();
      auto n = v ? ParseNumber(*v) : std::nullopt;
      if (!n || *n < 1 || *n > 1000) return fail("--fps needs a number from 1 to 1000");
      o.fps = *n;
    } else if (a == "--seed") {
      const auto* v = value();
      auto n = v ? ParseSeed(*v) : std::nullopt;
      if (!n) return fail("--seed needs a whole number from 0 to 4294967295");
      o.seed = *n;
    } else if (a == "--scene") {
      const auto* v = value();
      if (!v || (*v != "store" && *v != "props")) return fail("--scene takes store or props");
      o.scene = *v;
    } else if (a == "--screenshot-every") {
      const auto* v = value();
      auto n = v ? ParseNumber(*v) : std::nullopt;
      // The lower bound matters to the run loop, which adds this interval until the next shot lies
      // in the future; with 0 it would never get there.
      if (!n || *n < 0.05) return fail("--screenshot-every needs a number of seconds, 0.05 or more");
      o.screenshotEvery = *n;
    } else if (a == "--max-seconds") {
      const auto* v = value();
      auto n = v ? ParseNumber(*v) : std::nullopt;
      if (!n || *n < 0) return fail("--max-seconds needs a number of seconds, 0 or more");
      o.maxSeconds = *n;
    } else if (a == "--screenshots" || a == "--summary" || a == "--log" || a == "--catalogue") {
      const auto* v = value();
      // An empty path is refused because an empty string in these fields means that the option was
      // not given.
      if (!v || v->empty()) return fail(a + " needs a path");
      (a == "--screenshots" ? o.screenshotDir : a == "--summary" ? o.summaryPath : a == "--log" ? o.logPath
                                                                                                 : o.cataloguePath) = *v;
    } else if (a == "--audio-out") {
      const auto* v = value();
      if (!v || v->empty()) return fail(a + " needs a path");
      o.audioOutPath = *v;
    } else if (a == "--window") {
      const auto* v = value();
      int w = 0, h = 0;
      char tail = 0;
      // The %c catches anything after the height: "390x844" fills two fields and passes, while
      // "390x844px" fills three and is refused.
      if (!v || std::sscanf(v->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 100 || h < 100 || w > 8192 || h > 8192)
        return fail("--window needs a size WxH, each side from 100 to 8192 pixels (e.g. 390x844)");
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (kit::KitCommandLine::Takes(a)) {
      // These options all take a value. Apply writes it into o.kit and hands back a message only
      // when it refuses the value.
      const auto* v = value();
      if (!v) return fail(a + " needs a value");
      if (auto error = kit::KitCommandLine::Apply(a, *v, o.kit)) return fail(*error);
    } else {
      return fail("unknown option: " + a);
    }
  }
  // Checked after the loop, so it holds whichever of the two options comes first.
  if (o.autoplaySettings && o.scene != "store") return fail("--autoplay-settings walks the store's settings: use --scene store");
  return out;
}
