#pragma once
#include <cstdint>

// The state of one game, held in MainCanvas::GameState. Gamepause and GameCount are never
// set: pausing slows the clock and keeps GamePlaying.
enum class Game : std::int32_t {
  GameStart = 0,
  GamePlaying = 1,
  Gamepause = 2,
  GameCount = 3,
  GameTransport = 4,
  GameEnd = 5,
};

const char* ToString(Game state);
