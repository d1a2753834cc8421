/*
 * Drives one game by itself, queuing input before each frame. Until the start gesture is done
 * nothing else happens; then a single pause and resume takes over if asked for, and otherwise the
 * bot shops while the game state is GamePlaying and lets go in other states.
 */
#include "app/AutoPlayer.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/flow/MainCanvas.h"

namespace {
constexpr double kPauseAfter = 3.0;  // seconds of play before the pause
constexpr int kPauseFrames = 60;     // frames the pause panel stays open
}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, AutoplayGestures::Start start, bool verified, bool pauseOnce)
    : gestures_(world, start, verified), world_(world), pauseOnce_(pauseOnce), shopping_(world, engine::Random::seed()) {
  engine::Log::Info(std::string("autoplay: start by ") + AutoplayGestures::StartName(gestures_.chosen()));
}

void AutoPlayer::BeforeFrame() {
  if (!gestures_.started()) {
    if (gestures_.TickStart()) startedAt_ = world_.clock().time();
    return;
  }
  // With a start at 2.0 s the pause begins at 5.0 s. The branch is taken each frame until
  // TickPauseResume reports the end.
  if (pauseOnce_ && !pauseDone_ && world_.clock().time() >= startedAt_ + kPauseAfter) {
    shopping_.Release();
    const bool wasSeen = gestures_.pauseSeen();
    pauseDone_ = gestures_.TickPauseResume(kPauseFrames);
    if (!wasSeen && gestures_.pauseSeen()) engine::Log::Info("autoplay: paused");
    if (pauseDone_) engine::Log::Info("autoplay: resumed");
    return;
  }
  auto* canvas = world_.Find("Canvas");
  auto* main = canvas ? canvas->GetComponent<MainCanvas>() : nullptr;
  if (main && main->GameState == Game::GamePlaying)
    shopping_.BeforeFrame();
  else
    shopping_.Release();
}
