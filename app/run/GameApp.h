#pragma once
// One run of the game: the world and its scene, a window or a headless frame loop, the
// bot, the recorder, and what is written at exit.
//
// A run is Start, then Step once per frame until it returns false, then Finish. Run does
// all three in a loop of its own; a browser calls Step from its frame callback instead,
// because it cannot block.
#include <memory>
#include <optional>

#include "app/run/AppOptions.h"

namespace engine {
class World;
}
namespace Velmora::Orvel {
class GoodsCatalogue;
}

class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();

  // The process's exit code: 0 on a normal end.
  int Run();

  // Builds the world and opens the display; an exit code when that failed.
  std::optional<int> Start();
  // One frame; false once the run is over (then call Finish).
  bool Step();
  // Writes the summary and closes the display; the exit code.
  int Finish();

  // Step waits for the frame's due time itself unless a host paces the frames.
  void SetPacedByHost(bool paced) { pacedByHost_ = paced; }
  // The next frame counts from now: after the host held the frames back (a hidden tab),
  // the game is not handed the whole wait as one frame.
  void ResetFrameClock();
  // The running world; null outside Start..Finish.
  engine::World* world();

 private:
  struct Session;
  std::optional<int> PrepareOutputs() const;
  void RegisterScenes(Session& session, std::shared_ptr<const Velmora::Orvel::GoodsCatalogue> catalogue);
  std::optional<int> OpenDisplayAndAudio(Session& session);
  void StartDrivers(Session& session);
  void Shoot();
  bool ShootOnSchedule();
  bool NextFrameTime(double& dt);
  bool DriveFrame();

  AppOptions options_;
  std::unique_ptr<Session> session_;
  bool pacedByHost_ = false;
};
