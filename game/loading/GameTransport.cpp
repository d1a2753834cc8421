/*
 * Queues number tweens on one sequence, so that recounts arriving quickly play one after another.
 */
#include "game/loading/GameTransport.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace {
constexpr float kCountUpSeconds = 1;
}

void GameTransport::OnCreate() {
  *mScoreSequence = world().Service<engine::TweenSystem>().CreateSequence();
  // Kept alive when empty, so a later recount can still append to it after earlier ones have
  // finished.
  mScoreSequence->SetKeepAliveWhenEmpty(true).SetLink(engine::Handle<engine::Object>(this));
}

void GameTransport::CalculateScore(const Velmora::Orvel::Scripts::EventMessagePtr&) {
  newScore = truck ? truck->GetScore() : 0;
  DigitalAnimation();
}

void GameTransport::DigitalAnimation() {
  // The callback holds a handle to the label and checks it on every step, as the label may be
  // destroyed during the count.
  auto count = world().Service<engine::TweenSystem>().Number(
      static_cast<float>(oldScore), static_cast<float>(newScore), kCountUpSeconds, [label = text](float v) {
        if (auto* t = label.get()) t->text = std::to_string(static_cast<long long>(std::floor(v)));
      });
  if (*mScoreSequence) mScoreSequence->Append(count);
  // Moved on when queued, not when played: totals of 50 and then 80 queue 0 to 50 and 50 to 80.
  oldScore = newScore;
}
