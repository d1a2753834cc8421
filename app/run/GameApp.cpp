/*
 * Carries one run of the game from its options to the exit code. Start builds a Session step by
 * step and stores it in session_ only when all of it succeeded; Step advances one frame; Finish
 * writes the outputs and frees the session. A frame gets its time step from a fixed rate, the wall
 * clock or a replay, and its input from a replay, a tour, the bot or the player. The Session's
 * exitReason records why the frames stopped, and feeds both the exit code and the summary.
 */
#include "app/run/GameApp.h"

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

#include "app/bot/AutoPlayer.h"
#include "app/record/FrameTimes.h"
#include "app/record/RunInputRecord.h"
#include "app/record/RunRecorder.h"
#include "app/run/RunSignals.h"
#include "app/record/ScoreProbe.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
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
  std::error_code ec;
  // Asked before the file is opened, because opening creates it. Append mode leaves the content of
  // an existing file alone.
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
  // At 60 frames a second a frame is 16.67 ms. An elapsed 17.5 ms is 0.83 ms off one frame, so it
  // returns 16.67 and carries 0.83; a following 15.8 ms becomes 16.63 with the carry and returns
  // 16.67 again.
  const double raw = elapsed + carry;
  const double frames = std::round(raw / frame);
  double snapped = raw;
  // Only times within a quarter of a frame are snapped: 25 ms is 1.5 frames, 8.33 ms away from
  // two, and passes unchanged with nothing carried.
  if (frames >= 1 && std::abs(raw - frames * frame) < 0.25 * frame) snapped = frames * frame;
  carry = std::clamp(raw - snapped, -frame, frame);
  // A negative carry can outweigh a very short elapsed time; game time must not run backwards.
  return std::max(0.0, snapped);
}

}  // namespace

// What lives from Start to Finish. Members are destroyed in reverse order, so world, declared
// before the recorder, display, tours and bot built on it, outlives them.
struct GameApp::Session {
  Clock::time_point wallStart = Clock::now();
  engine::World world;
  RunRecorder recorder{world};
  std::unique_ptr<engine::Display> display;
  std::unique_ptr<SettingsTour> tour;
  std::unique_ptr<PropsTour> propsTour;
  std::unique_ptr<AutoPlayer> bot;
  std::unique_ptr<InputReplay> replay;
  std::unique_ptr<InputRecorder> inputRecorder;
  int failedShots = 0;
  // True only with a visible window: frames then follow the wall clock and sound plays live.
  // Otherwise each frame takes fixedFrame, or the step of the replay, without waiting.
  bool realTime = false;
  double fixedFrame = 1.0 / 60;
  double nextShot = 0;
  // Stands when the time limit ends the run, the one stop in Step that sets no reason of its own.
  std::string exitReason = "max-seconds";
  // When the last time step was taken, from which the next one is measured. It is kept apart from
  // frameStart, which serves the frame time statistics.
  Clock::time_point last = Clock::now();
  double carry = 0;
  FrameTimes frameMs;
  Clock::time_point frameStart = Clock::now();
};

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

void GameApp::ResetFrameClock() {
  if (!session_) return;
  session_->last = Clock::now();
  // The carry belongs to the old starting point and would distort the first frame after the reset.
  session_->carry = 0;
}

engine::World* GameApp::world() { return session_ ? &session_->world : nullptr; }

int GameApp::Run() {
  // A value means failure: there is no session then, so Finish is not called.
  if (auto failed = Start()) return *failed;
  while (Step()) {
  }
  return Finish();
}

std::optional<int> GameApp::Start() {
  // Taken before any loading and copied into the session later, so the wall time in the summary
  // includes the start-up.
  const auto wallStart = Clock::now();
  RunSignals::Install();
  std::unique_ptr<InputReplay> replay;
  if (!options_.replayPath.empty()) {
    std::string error;
    replay = InputReplay::Load(options_.replayPath, options_, error);
    if (!replay) {
      fmt::print(stderr, "supermarket: {}\n", error);
      return 1;
    }
  }
  // Done before the catalogue and the world are loaded, so an output that cannot be written ends
  // the run early. Here and below, an output that cannot be opened gives code 2, a bad input or
  // missing display 1.
  if (auto failed = PrepareOutputs()) return failed;
  const std::string cataloguePath =
      options_.cataloguePath.empty() ? Velmora::Orvel::DefaultGoodsCataloguePath() : options_.cataloguePath;
  auto load = Velmora::Orvel::LoadGoodsCatalogue(cataloguePath);
  if (!load) {
    fmt::print(stderr, "supermarket: {}\n", load.error);
    return 1;
  }
  // Seeded before the scene is built, so random draws made while building it follow the seed too.
  if (options_.seed) engine::Random::Seed(*options_.seed);

  auto session = std::make_unique<Session>();
  session->wallStart = wallStart;
  engine::World& world = session->world;
  if (!kit::KitCommandLine::Install(world, options_.kit)) {
    std::fprintf(stderr, "supermarket: cannot open the kit log file %s\n", options_.kit.debugLogPath.c_str());
    return 2;
  }
  // Shared, because the scene builders registered in the world keep it after Start has returned.
  auto catalogue = std::make_shared<Velmora::Orvel::GoodsCatalogue>(std::move(*load.catalogue));
  RegisterScenes(*session, catalogue);
  if (auto failed = OpenDisplayAndAudio(*session)) return failed;
  // The replay and the input recorder are both set up before StartDrivers loads the scene, so
  // recorded and replayed runs start from the same point.
  if (replay) replay->Attach(world);
  session->replay = std::move(replay);
  if (!options_.recordPath.empty()) session->inputRecorder = std::make_unique<InputRecorder>(world, options_);

  StartDrivers(*session);

  // Shoot reads session_, so the session has to be in place before the first picture. On the
  // failures above, the local pointer frees everything instead.
  session_ = std::move(session);
  if (session_->recorder.Observe()) Shoot();
  // With an interval of 5, the first scheduled picture is due at 5 seconds of game time, not at 0.
  session_->nextShot = options_.screenshotEvery.value_or(0);
  session_->fixedFrame = 1.0 / options_.fps;
  // Both clocks start again here, so the time spent loading is not charged to the first frame.
  session_->last = Clock::now();
  session_->frameStart = Clock::now();
  return std::nullopt;
}

// The outputs asked for: the log opened, the summary and the record writable, the
// screenshot folder made.
std::optional<int> GameApp::PrepareOutputs() const {
  // Tested before the sink opens the path, so a file that is some other kind of document is left
  // untouched.
  if (!options_.logPath.empty() && !engine::Log::IsLogFile(options_.logPath)) {
    fmt::print(stderr, "supermarket: {} is not a log of ours: --log appends only to one\n",
               engine::Log::Printable(options_.logPath));
    return 2;
  }
  if (!options_.logPath.empty() && !engine::Log::AddFileSink(options_.logPath)) {
    std::fprintf(stderr, "supermarket: cannot open the log file %s\n", options_.logPath.c_str());
    return 2;
  }
  if (!options_.summaryPath.empty() && !CanWriteFile(options_.summaryPath)) {
    std::fprintf(stderr, "supermarket: cannot write the summary to %s\n", options_.summaryPath.c_str());
    return 2;
  }
  if (!options_.recordPath.empty() && !CanWriteFile(options_.recordPath)) {
    fmt::print(stderr, "supermarket: cannot write the record to {}\n", engine::Log::Printable(options_.recordPath));
    return 2;
  }
  if (!options_.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.screenshotDir, ec);
    // A folder that already exists is not an error.
    if (ec) {
      std::fprintf(stderr, "supermarket: cannot make the screenshot folder %s: %s\n", options_.screenshotDir.c_str(),
                   ec.message().c_str());
      return 2;
    }
  }
  return std::nullopt;
}

void GameApp::RegisterScenes(Session& session, std::shared_ptr<const Velmora::Orvel::GoodsCatalogue> catalogue) {
  engine::World& world = session.world;
  RunRecorder& recorder = session.recorder;
  // The recorder is captured by reference. It sits beside the world in the heap-allocated Session,
  // so moving the pointer to session_ does not move it.
  world.RegisterScene(SupermarketScene::kName, [catalogue, &recorder](engine::World& w) {
    SupermarketScene::Build(w, *catalogue);
    w.CreateObject("ScoreProbe")->AddComponent<ScoreProbe>()->onScore = [&recorder](int s) { recorder.NoteScore(s); };
    recorder.SceneBuilt(w);
  });
  world.RegisterScene(PropsScene::kName, [catalogue](engine::World& w) { PropsScene::Build(w, *catalogue); });
  // The engine modules the frame needs, in place before the scene starts.
  world.Service<engine::Input>();
  world.Service<engine::UiSystem>();
  world.Service<engine::TweenSystem>();
  DrawAILine::shown.In(world) = options_.showRoutes;
}

std::optional<int> GameApp::OpenDisplayAndAudio(Session& session) {
  engine::World& world = session.world;
  auto& display = session.display;
  // Set even without a display, so a headless run has the same screen size as a windowed one.
  world.screen().SetSize(options_.windowWidth, options_.windowHeight);
  engine::DisplayOptions displayOptions;
  displayOptions.width = options_.windowWidth;
  displayOptions.height = options_.windowHeight;
  if (options_.lowQuality) {
    displayOptions.shadows = false;
    displayOptions.multisamples = 1;
  }
  // Without --headless a window is tried, and failing that the run goes on headless. With it, a
  // display is opened only for screenshots, and offscreen.
  if (!options_.headless) {
    display = engine::Display::Open(world, displayOptions);
    if (!display) engine::Log::Warning("no window could be opened: running headless");
  } else if (!options_.screenshotDir.empty()) {
    displayOptions.offscreen = true;
    display = engine::Display::Open(world, displayOptions);
  }
  // Covers both branches: pictures were asked for and nothing can draw them, so the run ends
  // instead of going on without.
  if (!display && !options_.screenshotDir.empty()) {
    fmt::print(stderr, "supermarket: --screenshots needs a display, and none could be opened\n");
    return 1;
  }
  // Asks the display itself, since it may turn out offscreen although a window was wanted; the
  // warning below is for that case.
  session.realTime = display && !display->offscreen();
  engine::AudioSystem::Options audioOptions;
  audioOptions.live = session.realTime;
  audioOptions.wavPath = options_.audioOutPath;
  if (!world.Service<engine::AudioSystem>().Configure(audioOptions)) {
    std::fprintf(stderr, "supermarket: cannot write the audio to %s\n", options_.audioOutPath.c_str());
    return 2;
  }
  if (!options_.headless && display && !session.realTime) engine::Log::Warning("no window: running headless");
  // Without a window nobody could see a browser: web pages are recorded instead.
  engine::App::SetHeadless(!session.realTime);
  return std::nullopt;
}

// The scene, and whatever plays it: a tour or the bot.
void GameApp::StartDrivers(Session& session) {
  engine::World& world = session.world;
  const bool props = options_.scene == "props";
  // Loaded first, so the tours and the bot are created on a world that already has its scene.
  world.LoadScene(props ? PropsScene::kName : SupermarketScene::kName);
  // May exist together with the bot; DriveFrame then lets the tour finish before the bot starts.
  if (options_.autoplaySettings) session.tour = std::make_unique<SettingsTour>(world);
  if (options_.autoplay && props) session.propsTour = std::make_unique<PropsTour>(world);
  if (options_.autoplay && !props) {
    AutoPlayer::Settings bs;
    bs.start = options_.autoplayStart;
    bs.verified = options_.kit.realName == kit::RealNameMode::Verified;
    bs.pauseOnce = options_.autoplayPause;
    bs.miss = options_.autoplayMiss;
    bs.games = options_.autoplayGames;
    bs.pauseRestartEvery = options_.autoplayPauseRestart;
    session.bot = std::make_unique<AutoPlayer>(world, bs);
  }
}

void GameApp::Shoot() {
  Session& s = *session_;
  // Callers need not check whether pictures were asked for or can be drawn.
  if (!s.display || options_.screenshotDir.empty()) return;
  // Named by frame count, padded so that names sort in order: frame 42 gives frame_000042.png.
  const auto path =
      std::filesystem::path(options_.screenshotDir) / fmt::format("frame_{:06}.png", s.world.clock().frameCount());
  // A failed picture does not stop the run; Finish reports the count and turns it into an exit
  // code.
  if (!s.display->DrawAndSaveNow(path.string())) ++s.failedShots;
}

bool GameApp::ShootOnSchedule() {
  Session& s = *session_;
  // The small tolerance keeps rounding in the summed frame times from delaying a picture by a
  // frame. The loop then moves past the current time, so a 0.05 s interval with 0.1 s frames gives
  // one picture per frame and no backlog. It needs a positive interval to end.
  if (!options_.screenshotEvery || s.world.clock().time() + 1e-9 < s.nextShot) return false;
  while (s.nextShot <= s.world.clock().time() + 1e-9) s.nextShot += *options_.screenshotEvery;
  return true;
}

// The frame's time step: fixed when headless, else the wall time since the last frame.
// False when the window was closed.
bool GameApp::NextFrameTime(double& dt) {
  Session& s = *session_;
  dt = s.fixedFrame;
  if (!s.realTime) return true;
  if (!s.display->PumpEvents()) {
    s.exitReason = "window-closed";
    return false;
  }
  // Pace to the frame rate, then step by the time that really passed.
  if (!pacedByHost_) {
    // Counted from the last step, so time already spent on the frame shortens the wait; if the due
    // time has passed, the sleep returns at once.
    const auto due =
        s.last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.fixedFrame));
    std::this_thread::sleep_until(due);
  }
  const auto now = Clock::now();
  // After a stall of 2 seconds the step is 0.1, and the rest is dropped because last moves on to
  // now.
  dt = std::min(kLongestFrame,
                SnapFrameTime(std::chrono::duration<double>(now - s.last).count(), s.fixedFrame, s.carry));
  s.last = now;
  return true;
}

// What drives the frame before it runs (a tour or the bot); false when the run ends here.
bool GameApp::DriveFrame() {
  Session& s = *session_;
  // An unfinished settings tour comes first, then the bot or the props tour. With none of them,
  // the frame is left to the player's input.
  if (s.tour && !s.tour->finished()) {
    if (s.tour->failed()) {
      s.exitReason = "settings-failed";
      return false;
    }
    s.tour->BeforeFrame();
  } else if (s.bot) {
    s.bot->BeforeFrame();
    if (s.bot->finished()) {
      s.exitReason = "autoplay-finished";
      return false;
    }
  } else if (s.propsTour) {
    // Asked before the tour acts, while the bot above gets its turn first and is asked afterwards.
    if (s.propsTour->finished()) {
      s.exitReason = "autoplay-finished";
      return false;
    }
    s.propsTour->BeforeFrame();
  } else if (s.tour) {
    // Reached once the settings tour has finished and no bot or props tour follows it.
    s.exitReason = "settings-finished";
    return false;
  }
  return true;
}

bool GameApp::Step() {
  if (!session_) return false;
  Session& s = *session_;
  engine::World& world = s.world;
  // Uses unscaled time, so the limit still arrives while the game's time scale is changed. The
  // tolerance stops the run on the intended frame despite rounding.
  if (options_.maxSeconds && world.clock().unscaledTime() >= *options_.maxSeconds - 1e-9) return false;
  // Looked at once per frame, so a signal lets the current frame end and Finish still writes the
  // outputs.
  if (const int signal = RunSignals::Pending()) {
    s.exitReason = RunSignals::Name(signal);
    return false;
  }
  // Without a window nothing else reads the graphics library's quit event.
  if (s.display && !s.realTime && !s.display->PumpEvents()) {
    s.exitReason = "quit-event";
    return false;
  }
  double dt = s.fixedFrame;
  // Called for a replay too: its step is replaced below, but a window still has to be paced and
  // its events read.
  if (!NextFrameTime(dt)) return false;
  if (s.replay) {
    if (s.replay->finished()) {
      s.exitReason = "replay-finished";
      return false;
    }
    // The recorded step replaces the measured one, and DriveFrame is skipped, so no bot or tour
    // acts during a replay.
    dt = s.replay->BeginFrame(world);
  } else if (!DriveFrame()) {
    return false;
  }
  // Comes after the drivers have acted and dt is final, so the recorder is given the same step as
  // the world.
  if (s.inputRecorder) s.inputRecorder->BeginFrame(dt);
  world.Step(dt);
  // A failed mesh ends the run only if agents depend on it; a scene without any goes on.
  if (auto* nav = world.FindService<engine::NavMesh>(); nav && nav->failed() && nav->agentCount() > 0) {
    engine::Log::Error("the navigation mesh could not be built: the shoppers cannot move");
    s.exitReason = "navigation-failed";
    return false;
  }
  // All three are asked on each frame before they are combined: they update their own state, and a
  // short-circuiting || would skip some. Several reasons in one frame still give one picture.
  const bool changed = s.recorder.Observe();
  const bool scheduled = ShootOnSchedule();
  const bool cue = s.bot && s.bot->TakeScreenshotCue();
  if (scheduled || changed || cue) Shoot();
  const auto now = Clock::now();
  // Measured from the end of one frame to the end of the next, so it includes the wait for the due
  // time.
  s.frameMs.Add(std::chrono::duration<double, std::milli>(now - s.frameStart).count());
  s.frameStart = now;
  return true;
}

int GameApp::Finish() {
  if (!session_) return 1;
  Session& s = *session_;
  int code = s.exitReason == "settings-failed" || s.exitReason == "navigation-failed" ? 1 : 0;
  // The shell's convention for a run ended by a signal: signal 2 gives 130. It replaces the code
  // from the line above, while the failures below only change a code that is still 0.
  if (const int signal = RunSignals::Pending()) code = 128 + signal;
  if (s.failedShots) {
    engine::Log::Error(fmt::format("{} screenshot(s) could not be written", s.failedShots));
    code = code ? code : 1;
  }
  if (s.inputRecorder)
    if (auto error = s.inputRecorder->Write(options_.recordPath); !error.empty()) {
      engine::Log::Error(error);
      code = code ? code : 1;
    }
  auto& audio = s.world.Service<engine::AudioSystem>();
  // Finished before the summary, which includes the levels it returns.
  const auto levels = audio.Finish();
  if (!options_.summaryPath.empty()) {
    RunRecorder::Totals totals;
    totals.frames = s.world.clock().frameCount();
    totals.gameSeconds = s.world.clock().time();
    totals.wallSeconds = SecondsSince(s.wallStart);
    totals.exitReason = s.exitReason;
    totals.seed = engine::Random::seed();
    totals.frameMsMedian = s.frameMs.Quantile(0.5);
    totals.frameMsP99 = s.frameMs.Quantile(0.99);
    totals.audio = RunRecorder::AudioJson(audio.cues(), levels);
    if (s.display) totals.renderJson = s.display->RenderSummaryJson();
    if (!s.recorder.WriteSummary(options_.summaryPath, totals)) code = code ? code : 1;
  }
  // Asked last, so that failures while writing the messages above are noticed too.
  if (engine::Log::FileSinkFailed()) {
    fmt::print(stderr, "supermarket: the log file {} could not be written completely\n",
               engine::Log::Printable(options_.logPath));
    code = code ? code : 1;
  }
  s.display.reset();  // before its world
  session_.reset();
  return code;
}
