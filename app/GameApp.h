#pragma once
// One run of the game: the world and its scene, a window or a headless frame loop, the
// bot, the recorder, and what is written at exit.
#include "app/AppOptions.h"

class GameApp {
 public:
  explicit GameApp(AppOptions options) : options_(std::move(options)) {}
  // The process's exit code: 0 on a normal end.
  int Run();

 private:
  AppOptions options_;
};
