/*
 * Plays a row of whole games, with some extra ones abandoned at the pause panel. Each frame goes
 * to the first thing that is due: lifting the restart tap, a new game after a scene load, the
 * start gesture, a pause, and then shopping or loading along with the watch on the end panel.
 * NewGame renews the helpers and clears what belongs to one game, while the counters of started
 * and abandoned games run on.
 */
#include "app/bot/AutoPlayer.h"

#include <fmt/format.h>

#include "app/run/ResidentMemory.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/PanelEnd.h"

namespace {
constexpr double kPauseAfter = 3.0;  // seconds of play before the pause
constexpr int kPauseFrames = 60;     // frames the pause panel stays open
constexpr int kLoadingFinger = 4;  // apart from the start gestures (1) and the shopping steering (2)
constexpr int kRestartFinger = 3;
}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, const Settings& settings) : world_(world), settings_(settings) {
  NewGame();
  engine::Log::Info(std::string("autoplay: start by ") + AutoplayGestures::StartName(gestures_->chosen()));
}

bool AutoPlayer::TakeScreenshotCue() {
  if (loader_ && loader_->TakeScreenshotCue()) return true;
  // The truck starts a second after the end panel and drives for three.
  if (endShownAt_ >= 0 && driveShots_ < 3 && world_.clock().time() >= endShownAt_ + 1.8 + 1.0 * driveShots_) {
    // The three shots fall due 1.8, 2.8 and 3.8 s after the end panel is seen; the count keeps
    // each from being taken twice.
    ++driveShots_;
    return true;
  }
  return false;
}

void AutoPlayer::NewGame() {
  gestures_ = std::make_unique<AutoplayGestures>(world_, settings_.start, settings_.verified);
  loader_ = std::make_unique<LoadingBot>(world_, settings_.miss, kLoadingFinger);
  // Each game of a run shops its own way, the first as a run of one game would.
  shopping_ = std::make_unique<ShoppingBot>(world_, engine::Random::seed() + static_cast<std::uint32_t>(gamesStarted_));
  sceneLoads_ = world_.sceneLoadCount();
  pauseDone_ = false;
  startedAt_ = endShownAt_ = -1;
  driveShots_ = 0;
  const int every = settings_.pauseRestartEvery;
  // With every = 2, the first game is whole; the second is left, since whole game 2 comes next.
  // After it the number is still 2, but the old leaveByPause_ is true, so this time the game is
  // played out.
  const int nextWhole = gamesStarted_ - leftByPause_ + 1;
  leaveByPause_ = every > 0 && nextWhole % every == 0 && !leaveByPause_;
  ++gamesStarted_;
}

void AutoPlayer::BeforeFrame() {
  auto& input = world_.Service<engine::Input>().scripted();
  // Lifts the finger put down in the previous frame, which makes the touch a tap.
  if (tapPending_) {
    input.TouchUp(kRestartFinger);
    tapPending_ = false;
  }
  if (world_.sceneLoadCount() != sceneLoads_) {
    // A new game after a restart: nothing the bot knew of the old one holds.
    input.ReleaseAll();
    // Counted before NewGame, which reads the count and overwrites the flag.
    if (leaveByPause_) ++leftByPause_;
    NewGame();
    engine::Log::Info(fmt::format("autoplay: game {}", gamesStarted_));
  }
  if (!gestures_->started()) {
    if (gestures_->TickStart()) startedAt_ = world_.clock().time();
    return;
  }
  // No flag ends this branch: it repeats until the restart loads the scene and the check above
  // starts a new game.
  if (leaveByPause_ && world_.clock().time() >= startedAt_ + kPauseAfter) {
    shopping_->Release();
    const bool wasSeen = gestures_->pauseSeen();
    gestures_->TickPauseRestart(kPauseFrames);
    if (!wasSeen && gestures_->pauseSeen()) engine::Log::Info("autoplay: paused to restart");
    return;
  }
  if (settings_.pauseOnce && !pauseDone_ && world_.clock().time() >= startedAt_ + kPauseAfter) {
    shopping_->Release();
    const bool wasSeen = gestures_->pauseSeen();
    pauseDone_ = gestures_->TickPauseResume(kPauseFrames);
    if (!wasSeen && gestures_->pauseSeen()) engine::Log::Info("autoplay: paused");
    if (pauseDone_) engine::Log::Info("autoplay: resumed");
    return;
  }
  auto* main = flow_.get();
  if (main && main->GameState == Game::GamePlaying)
    shopping_->BeforeFrame();
  else
    shopping_->Release();
  if (main && main->GameState == Game::GameTransport) loader_->BeforeFrame();
  WatchEndPanel();
}

void AutoPlayer::WatchEndPanel() {
  auto* end = endPanel_.shown();
  if (!end) return;  // not shown
  const double now = world_.clock().time();
  if (endShownAt_ < 0) {
    endShownAt_ = now;
    engine::Log::Info(fmt::format("autoplay: loaded in {} holds", loader_->holds()));
    if (const auto kb = ResidentMemoryKb())
      engine::Log::Info(fmt::format("autoplay: game {} ended, resident memory {} kB, heap in use {} kB",
                                    gamesStarted_ - leftByPause_, *kb, HeapInUseKb()));
  }
  if (now < endShownAt_ + kEndPanelSeconds || tapPending_) return;
  // Abandoned games are taken off: 3 started and 1 left make 2 whole ones.
  if (gamesStarted_ - leftByPause_ >= settings_.games) {
    finished_ = true;
    return;
  }
  auto* button = end->Restart.get();
  auto* rect = button ? button->sceneObject().GetComponent<engine::RectTransform>() : nullptr;
  // A button that is not there yet is tried again in the next frame.
  if (!rect || !button->sceneObject().activeInHierarchy()) return;
  const auto r = rect->WorldRect();
  world_.Service<engine::Input>().scripted().TouchDown(kRestartFinger, {r.centerX(), r.centerY()});
  tapPending_ = true;
}
