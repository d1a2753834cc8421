#pragma once
// The summary's `profile`: for each frame phase the world's profile has timed, the median,
// the 99th percentile and the total of its time per frame, in microseconds; and the same of
// whole frames, by the game state they ran in (a loading frame against a shopping one).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameProfile.h"
#include "engine/core/World.h"
#include "game/flow/Game.h"

class ProfileSummary {
 public:
  explicit ProfileSummary(engine::World& world) : world_(world) {}

  // After every frame, with the state the game is in.
  void Observe(Game state);
  std::string Json() const;

 private:
  engine::World& world_;
  std::uint64_t frames_ = 0;  // of the world's profile, at the last look
  std::vector<std::pair<Game, engine::DurationHistogram>> byState_;
};
