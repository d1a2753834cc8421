#include "app/AutoPlayer.h"

#include "engine/platform/Log.h"

namespace {
constexpr double kPauseAfter = 3.0;  // seconds of play before the pause
constexpr int kPauseFrames = 60;     // frames the pause panel stays open
}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, AutoplayGestures::Start start, bool verified, bool pauseOnce)
    : gestures_(world, start, verified), world_(world), pauseOnce_(pauseOnce) {
  engine::Log::Info(std::string("autoplay: start by ") + AutoplayGestures::StartName(gestures_.chosen()));
}

void AutoPlayer::BeforeFrame() {
  if (!gestures_.started()) {
    if (gestures_.TickStart()) startedAt_ = world_.clock().time();
    return;
  }
  if (pauseOnce_ && !pauseDone_ && world_.clock().time() >= startedAt_ + kPauseAfter) {
    const bool wasSeen = gestures_.pauseSeen();
    pauseDone_ = gestures_.TickPauseResume(kPauseFrames);
    if (!wasSeen && gestures_.pauseSeen()) engine::Log::Info("autoplay: paused");
    if (pauseDone_) engine::Log::Info("autoplay: resumed");
  }
}
