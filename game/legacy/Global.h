#pragma once
// Process-wide settings of the older code. Only StopInputEvent is read (by
// InputEventManager); the others are public settings nothing reads or writes yet.
// The values get their defaults on first use and are never reset; scene loads keep them.
// They belong to the world the game runs in (kept in its store), one set per world.
#include <vector>

namespace engine {
class World;
}

struct GlobalValues {
  int Sound = 0;
  int Music = 0;
  int Vibration = 0;
  bool StartGame = false;
  int NowLevel = 1;
  int AllKillNum = 0;
  int NowLevelTargetNum = 0;
  int NowLevelKillNum = 0;
  std::vector<int> LevelTargetNumList{15, 20, 25, 25, 25, 25};
  bool isWeeding = false;
  bool isEasterEggsWave = false;
  float MoveSpeed = 2.0f;
  float Sensitivity = 0.1f;
  bool isOmnidirectional = true;
  std::vector<int> isOmnidirectionalList{5, 6};
  bool ShowFps = false;
  bool StopInputEvent = false;
};

class Global {
 public:
  static GlobalValues& Values(engine::World& world);
  // The current world's, for callers with no world in hand.
  static GlobalValues& Values();
};
