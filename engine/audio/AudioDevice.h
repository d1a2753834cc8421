#pragma once
// Where a mix goes. The main thread only pushes commands and says how far the game's
// clock has come; the mixing happens on the device's own thread and never holds a frame.
#include <cstdint>

#include "engine/audio/MixCommand.h"

namespace engine {

// Peak and RMS of everything a device mixed, both channels together; without `mixed`
// only the length is known.
struct MixLevels {
  double peak = 0;
  double rms = 0;
  std::uint64_t frames = 0;
  bool mixed = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // False when the device's queue is full and the command was dropped.
  virtual bool Push(const MixCommand& command) = 0;
  // The game's clock has reached this output frame (a device paced by its own hardware
  // ignores it).
  virtual void AdvanceTo(std::uint64_t frame) {}
  // Mixes what is due, then stops; the levels are final afterwards.
  virtual void Finish() {}
  virtual MixLevels levels() const { return {}; }
};

}  // namespace engine
