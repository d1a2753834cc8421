#pragma once
// The command line of the game; the options themselves are rows of app/run/OptionTable.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/AutoplayGestures.h"
#include "game/ui/kit/LocalKitOptions.h"

struct AppOptions {
  bool headless = false;
  double fps = 60;  // frame rate of headless runs (and the pace of windowed ones)
  std::optional<std::uint32_t> seed;
  bool autoplay = false;
  std::optional<double> maxSeconds;
  std::string screenshotDir;
  std::optional<double> screenshotEvery;  // seconds of game time between extra PNGs
  std::string scene = "store";            // "store" or "props"
  std::string summaryPath;
  std::string logPath;
  std::string cataloguePath;  // empty: the shipped catalogue
  std::string audioOutPath;   // the game-timed mix as a WAV file
  std::string recordPath;     // the run's input is written here
  std::string replayPath;     // the input is read from here instead of a player or a bot
  kit::LocalKitOptions kit;
  AutoplayGestures::Start autoplayStart = AutoplayGestures::Start::Auto;
  bool autoplayPause = false;  // the bot pauses and resumes once during play
  bool autoplaySettings = false;  // a bot walks through the settings first
  bool showRoutes = false;        // the computer shoppers' waypoint routes, drawn in red
  bool lowQuality = false;        // --quality low: no shadows, no multisampling
  bool autoplayMiss = false;   // the bot drops every fourth hold beside the truck
  int autoplayGames = 1;       // games the bot plays in a row, restarting from the end panel
  int autoplayPauseRestart = 0;  // every N-th game is first begun and restarted from the pause panel
  int windowWidth = 1280;  // --window: the window, or headless the screen, in pixels
  int windowHeight = 720;
  bool checkAssets = false;  // load every shipped asset, report, and exit
  bool help = false;

  struct Parsed;
  // Reads argv; on a bad argument the result holds the message instead.
  static Parsed Parse(const std::vector<std::string>& args);
  static std::string Usage();
};

struct AppOptions::Parsed {
  AppOptions options;
  std::string error;  // empty when the command line was fine
};
