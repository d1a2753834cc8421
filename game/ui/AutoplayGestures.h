#pragma once
// What the autoplay bot does on the game's own screens, through the scripted input only,
// aiming at the elements it sees on screen: starting a game by one of the three gestures,
// and pausing and resuming. Call Tick() once before each frame.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/World.h"

class AutoplayGestures {
 public:
  enum class Start { Auto, Button, ScreenDrag, JoyDrag };
  // "auto" | "button" | "drag" | "joy"
  static std::optional<Start> ParseStart(std::string_view text);
  static const char* StartName(Start start);

  // `verified`: the player is known to have passed real-name verification, so `Auto`
  // starts with a drag over the start screen; otherwise with the start button.
  // Gestures use their own finger, so that a finger steering the joystick is not disturbed.
  AutoplayGestures(engine::World& world, Start start, bool verified, int fingerId = 1);

  // Drives the start gesture; true once the game runs.
  bool TickStart();
  bool started() const { return started_; }

  // Opens the pause panel, waits `frames` frames, then resumes; true once resumed.
  bool TickPauseResume(int frames = 30) { return TickPause(frames, false); }
  // The same, but leaves by the pause panel's restart button; true once tapped.
  bool TickPauseRestart(int frames = 30) { return TickPause(frames, true); }
  bool pauseSeen() const { return pauseSeen_; }

  Start chosen() const { return start_; }

 private:
  enum class Step { Idle, Moving, Up };
  bool TickPause(int frames, bool restart);
  // Presses now; the finger lifts at the next tick.
  void Tap(engine::Vec2 at);
  bool LiftPending();
  bool Drag(engine::Vec2 from, engine::Vec2 by);
  void ResetGesture() { step_ = Step::Idle; moves_ = 0; }

  engine::World& world_;
  Start start_;
  int finger_;
  Step step_ = Step::Idle;
  int moves_ = 0;
  engine::Vec2 from_{0, 0};
  engine::Vec2 by_{0, 0};
  bool started_ = false;
  int pausePhase_ = 0;
  int pauseWait_ = 0;
  bool pauseSeen_ = false;
  bool liftNext_ = false;
};
