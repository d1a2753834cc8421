/*
 * Carries out one run from the parsed options to the exit code. Output paths and the catalogue are
 * checked first, then the world, its scenes, the display and the audio are set up, and the chosen
 * scene is loaded. Each turn of the loop picks a time step, lets one bot queue its input, steps
 * the world and then records and photographs what changed. The loop leaves a reason for its end,
 * which goes into the summary and decides part of the exit code.
 */
#include "app/GameApp.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/FrameTimes.h"
#include "app/RunRecorder.h"
#include "app/ScoreProbe.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Display.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/catalogue/GoodsCatalogueLoader.h"
#include "game/scene/PropsScene.h"
#include "game/scene/PropsTour.h"
#include "game/scene/SupermarketScene.h"
#include "game/ui/SettingsTour.h"
#include "game/shopping/DrawAILine.h"
#include "game/ui/kit/KitCommandLine.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kLongestFrame = 0.1;      // a stalled window does not leap ahead

// Whether a file can be written at `path`; found out by opening it, without leaving a new
// one behind.
bool CanWriteFile(const std::string& path) {
  // Opening in append mode keeps what an existing file holds. Only a file that was not there
  // before is removed again.
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  if (!std::ofstream(path, std::ios::app)) return false;
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A frame that lasted about a whole number of display frames counts as exactly that, so a
// routine that waits "the last frame's time" resumes after one frame instead of two when
// the next frame is a little shorter. The remainder is carried into later frames, so game
// time still keeps to the wall clock.
double SnapFrameTime(double elapsed, double frame, double& carry) {
  // With frames of 16.7 ms, an elapsed 15 ms is 1.7 ms off one frame, within the quarter of 4.2
  // ms, so it counts as 16.7 and carries -1.7. After 25 ms the nearest count is 2 frames, 8.3 ms
  // away, so the time stays 25 and nothing is carried.
  const double raw = elapsed + carry;
  const double frames = std::round(raw / frame);
  double snapped = raw;
  if (frames >= 1 && std::abs(raw - frames * frame) < 0.25 * frame) snapped = frames * frame;
  carry = std::clamp(raw - snapped, -frame, frame);
  // A negative carry can outweigh a very short elapsed time; the step must not run backwards.
  return std::max(0.0, snapped);
}

}  // namespace

int GameApp::Run() {
  const auto wallStart = Clock::now();
  // The log comes first so that later messages reach the file. Paths that cannot be used end the
  // run here with 2, before a game is played whose results could not be kept.
  if (!options_.logPath.empty() && !engine::Log::AddFileSink(options_.logPath)) {
    std::fprintf(stderr, "supermarket: cannot open the log file %s\n", options_.logPath.c_str());
    return 2;
  }
  if (!options_.summaryPath.empty() && !CanWriteFile(options_.summaryPath)) {
    std::fprintf(stderr, "supermarket: cannot write the summary to %s\n", options_.summaryPath.c_str());
    return 2;
  }
  if (!options_.screenshotDir.empty()) {
    // A folder that already exists is not an error for create_directories.
    std::error_code ec;
    std::filesystem::create_directories(options_.screenshotDir, ec);
    if (ec) {
      std::fprintf(stderr, "supermarket: cannot make the screenshot folder %s: %s\n", options_.screenshotDir.c_str(),
                   ec.message().c_str());
      return 2;
    }
  }
  const std::string cataloguePath =
      options_.cataloguePath.empty() ? Velmora::Orvel::DefaultGoodsCataloguePath() : options_.cataloguePath;
  auto load = Velmora::Orvel::LoadGoodsCatalogue(cataloguePath);
  if (!load) {
    fmt::print(stderr, "supermarket: {}\n", load.error);
    return 1;
  }
  // Seeded before the scene and the bots are made, so that their random draws follow from the seed
  // too.
  if (options_.seed) engine::Random::Seed(*options_.seed);

  engine::World world;
  if (!kit::KitCommandLine::Install(world, options_.kit)) {
    std::fprintf(stderr, "supermarket: cannot open the kit log file %s\n", options_.kit.debugLogPath.c_str());
    return 2;
  }
  RunRecorder recorder(world);
  // Shared with the scene builders, which the world keeps and calls when a scene is loaded, after
  // this point in the code has passed.
  auto catalogue = std::make_shared<Velmora::Orvel::GoodsCatalogue>(std::move(*load.catalogue));
  world.RegisterScene(SupermarketScene::kName, [catalogue, &recorder](engine::World& w) {
    SupermarketScene::Build(w, *catalogue);
    w.CreateObject("ScoreProbe")->AddComponent<ScoreProbe>()->onScore = [&recorder](int s) { recorder.NoteScore(s); };
    recorder.SceneBuilt(w);
  });
  world.RegisterScene(PropsScene::kName, [catalogue](engine::World& w) { PropsScene::Build(w, *catalogue); });
  const bool props = options_.scene == "props";
  // The engine modules the frame needs, in place before the scene starts.
  world.Service<engine::Input>();
  world.Service<engine::UiSystem>();
  world.Service<engine::TweenSystem>();
  DrawAILine::shown.In(world) = options_.showRoutes;

  // Declared after the world, so an early return also destroys the display first.
  std::unique_ptr<engine::Display> display;
  // Set even without a window, because the UI and the cameras lay out on this size.
  world.screen().SetSize(options_.windowWidth, options_.windowHeight);
  if (!options_.headless) {
    display = engine::Display::Open(world, engine::DisplayOptions{.width = options_.windowWidth, .height = options_.windowHeight});
    if (!display) engine::Log::Warning("no window could be opened: running headless");
  } else if (!options_.screenshotDir.empty()) {
    display = engine::Display::Open(
        world, engine::DisplayOptions{.width = options_.windowWidth, .height = options_.windowHeight, .offscreen = true});
    if (!display) engine::Log::Warning("no offscreen display: running without screenshots");
  }
  // True only with a window on screen; headless, offscreen and failed windows all give false. It
  // decides on live sound, on pacing by the wall clock and on whether web pages are opened or
  // recorded.
  const bool realTime = display && !display->offscreen();
  engine::AudioSystem::Options audioOptions;
  audioOptions.live = realTime;
  audioOptions.wavPath = options_.audioOutPath;
  if (!world.Service<engine::AudioSystem>().Configure(audioOptions)) {
    std::fprintf(stderr, "supermarket: cannot write the audio to %s\n", options_.audioOutPath.c_str());
    return 2;
  }
  if (!options_.headless && display && !realTime) engine::Log::Warning("no window: running headless");
  // Without a window nobody could see a browser: web pages are recorded instead.
  engine::App::SetHeadless(!realTime);

  world.LoadScene(props ? PropsScene::kName : SupermarketScene::kName);
  std::unique_ptr<SettingsTour> tour;
  if (options_.autoplaySettings) tour = std::make_unique<SettingsTour>(world);
  std::unique_ptr<PropsTour> propsTour;
  if (options_.autoplay && props) propsTour = std::make_unique<PropsTour>(world);
  std::unique_ptr<AutoPlayer> bot;
  if (options_.autoplay && !props) {
    AutoPlayer::Settings bs;
    bs.start = options_.autoplayStart;
    bs.verified = options_.kit.realName == kit::RealNameMode::Verified;
    bs.pauseOnce = options_.autoplayPause;
    bs.miss = options_.autoplayMiss;
    bs.games = options_.autoplayGames;
    bs.pauseRestartEvery = options_.autoplayPauseRestart;
    bot = std::make_unique<AutoPlayer>(world, bs);
  }

  auto shoot = [&] {
    if (!display || options_.screenshotDir.empty()) return;
    const auto path = std::filesystem::path(options_.screenshotDir) /
                      fmt::format("frame_{:06}.png", world.clock().frameCount());
    display->DrawAndSaveNow(path.string());
  };
  // The first Observe reports a change whatever it finds, so the opening screen gets a picture
  // before the first step.
  if (recorder.Observe()) shoot();
  double nextShot = options_.screenshotEvery.value_or(0);
  auto shootOnSchedule = [&] {
    // With an interval of 0.5 s, a frame that lands at 1.7 s when 0.5 was due gives one picture
    // and moves the next to 2.0. The 1e-9 absorbs the rounding of summed frame times.
    if (!options_.screenshotEvery || world.clock().time() + 1e-9 < nextShot) return false;
    while (nextShot <= world.clock().time() + 1e-9) nextShot += *options_.screenshotEvery;
    return true;
  };

  const double fixedFrame = 1.0 / options_.fps;
  // Stands for the time limit, whose break sets no reason of its own.
  std::string exitReason = "max-seconds";
  auto last = Clock::now();
  double carry = 0;
  FrameTimes frameMs;
  auto frameStart = Clock::now();
  while (true) {
    if (options_.maxSeconds && world.clock().unscaledTime() >= *options_.maxSeconds - 1e-9) break;
    double dt = fixedFrame;
    if (realTime) {
      if (!display->PumpEvents()) {
        exitReason = "window-closed";
        break;
      }
      // Pace to the frame rate, then step by the time that really passed.
      const auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(fixedFrame));
      // Returns at once when the due time has already passed.
      std::this_thread::sleep_until(due);
      const auto now = Clock::now();
      // What lies beyond the longest frame is dropped, not caught up: after a stall of 2 s the
      // game moves on by 0.1 s.
      dt = std::min(kLongestFrame, SnapFrameTime(std::chrono::duration<double>(now - last).count(), fixedFrame, carry));
      last = now;
    }
    // The settings tour goes first. Once it is done, the autoplay bot takes over if there is one;
    // otherwise the last branch ends the run. Without any bot, the loop runs until the time limit
    // or the closing of the window.
    if (tour && !tour->done()) {
      if (tour->failed()) {
        exitReason = "settings-failed";
        break;
      }
      tour->BeforeFrame();
    } else if (bot) {
      bot->BeforeFrame();
      if (bot->Finished()) {
        exitReason = "autoplay-finished";
        break;
      }
    } else if (propsTour) {
      if (propsTour->done()) {
        exitReason = "autoplay-finished";
        break;
      }
      propsTour->BeforeFrame();
    } else if (tour) {
      exitReason = "settings-finished";
      break;
    }
    // The input queued above belongs to this step, so the bots have to run before it.
    world.Step(dt);
    // All three are asked before they are combined: each updates its own state when called, and a
    // short-circuiting || would leave some unasked. However many agree, the frame gets one
    // picture.
    const bool changed = recorder.Observe();
    const bool scheduled = shootOnSchedule();
    const bool cue = bot && bot->TakeScreenshotCue();
    if (scheduled || changed || cue) shoot();
    const auto now = Clock::now();
    // Measured from the end of one turn to the end of the next, so it includes the pacing sleep
    // and the saving of pictures.
    frameMs.Add(std::chrono::duration<double, std::milli>(now - frameStart).count());
    frameStart = now;
  }

  int code = exitReason == "settings-failed" ? 1 : 0;
  const auto& audio = world.Service<engine::AudioSystem>();
  // Called with or without a summary, and before it, because the summary takes the levels it
  // returns.
  const auto levels = world.Service<engine::AudioSystem>().Finish();
  if (!options_.summaryPath.empty()) {
    RunRecorder::Totals totals;
    totals.frames = world.clock().frameCount();
    totals.gameSeconds = world.clock().time();
    totals.wallSeconds = SecondsSince(wallStart);
    totals.exitReason = exitReason;
    totals.seed = engine::Random::seed();
    totals.frameMsMedian = frameMs.Quantile(0.5);
    totals.frameMsP99 = frameMs.Quantile(0.99);
    totals.audio = RunRecorder::AudioJson(audio.cues(), levels);
    if (!recorder.WriteSummary(options_.summaryPath, totals)) code = 1;
  }
  display.reset();  // before its world
  return code;
}
