#pragma once
// The bot of --autoplay. It plays only through the scripted input source, aiming at what
// is on screen, as a person would: for now it starts the game with the start button.
#include "engine/core/World.h"
#include "game/ui/AutoplayGestures.h"

class AutoPlayer {
 public:
  explicit AutoPlayer(engine::World& world);

  // Queues the input of the coming frame; call before each frame.
  void BeforeFrame();

 private:
  AutoplayGestures gestures_;
};
