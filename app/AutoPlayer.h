#pragma once
// The bot of --autoplay. It plays only through the scripted input source, aiming at what
// is on screen, as a person would: it starts the game by the gesture chosen on the command
// line, does the shopping (ShoppingBot) and, when asked, pauses and resumes once.
#include "app/ShoppingBot.h"
#include "engine/core/World.h"
#include "game/ui/AutoplayGestures.h"

class AutoPlayer {
 public:
  explicit AutoPlayer(engine::World& world, AutoplayGestures::Start start = AutoplayGestures::Start::Button,
                      bool verified = false, bool pauseOnce = false);

  // Queues the input of the coming frame; call before each frame.
  void BeforeFrame();

 private:
  AutoplayGestures gestures_;
  engine::World& world_;
  bool pauseOnce_ = false;
  bool pauseDone_ = false;
  double startedAt_ = -1;
  ShoppingBot shopping_;
};
