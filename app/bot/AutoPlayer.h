#pragma once
// The bot of --autoplay. It plays only through the scripted input source, aiming at what
// is on screen, as a person would: it starts the game by the gesture chosen on the command
// line, does the shopping (ShoppingBot), pauses and resumes once during play when asked,
// loads the truck (LoadingBot), and for each further game it was asked to play taps the
// end panel's restart button 5 s after the panel came up. Asked to, it also leaves some
// games early by the pause panel's restart button; those do not count as games played.
#include <memory>

#include "app/run/FlowLookup.h"
#include "app/bot/LoadingBot.h"
#include "app/run/SceneLookup.h"
#include "app/bot/ShoppingBot.h"
#include "engine/core/World.h"
#include "game/ui/AutoplayGestures.h"
#include "game/ui/PanelEnd.h"

class AutoPlayer {
 public:
  struct Settings {
    AutoplayGestures::Start start = AutoplayGestures::Start::Button;
    bool verified = false;
    bool pauseOnce = false;
    bool miss = false;
    int games = 1;
    // Before every this many-th whole game one is begun and left by the pause panel's
    // restart button; 0: never.
    int pauseRestartEvery = 0;
  };
  static constexpr double kEndPanelSeconds = 5.0;  // how long the end panel is watched

  AutoPlayer(engine::World& world, const Settings& settings);

  // Queues the input of the coming frame; call before each frame.
  void BeforeFrame();
  // The last game's end panel has been up for kEndPanelSeconds.
  bool finished() const { return finished_; }
  // True once for each moment of the bot's worth a screenshot: goods hovering over the
  // truck and labels rising in its first holds, the truck driving off.
  bool TakeScreenshotCue();
  int gamesStarted() const { return gamesStarted_; }
  int gamesLeftByPause() const { return leftByPause_; }

 private:
  void NewGame();
  void WatchEndPanel();

  engine::World& world_;
  Settings settings_;
  std::unique_ptr<AutoplayGestures> gestures_;
  std::unique_ptr<LoadingBot> loader_;
  std::uint64_t sceneLoads_ = 0;
  bool pauseDone_ = false;
  double startedAt_ = -1;
  double endShownAt_ = -1;
  bool tapPending_ = false;
  bool finished_ = false;
  int driveShots_ = 0;
  int gamesStarted_ = 0;
  int leftByPause_ = 0;
  bool leaveByPause_ = false;  // this game ends at the pause panel
  std::unique_ptr<ShoppingBot> shopping_;  // made anew for each game
  SceneLookup<Velmora::Orvel::Scripts::PanelEnd> endPanel_{world_};
  FlowLookup flow_{world_};
};
