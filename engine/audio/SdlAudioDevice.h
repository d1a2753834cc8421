#pragma once
// The sound card through SDL: its callback applies the commands that have arrived and
// mixes the next buffer. Paced by the hardware, not by the game's clock.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  // Nothing (logged) when SDL has no audio device to give.
  static std::unique_ptr<SdlAudioDevice> Open(int maxVoices);
  ~SdlAudioDevice() override;

  bool Push(const MixCommand& command) override { return queue_.Push(command); }
  void Finish() override;

 private:
  explicit SdlAudioDevice(int rate, int maxVoices) : mixer_(rate, maxVoices) {}
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  Mixer mixer_;
  SpscQueue<MixCommand> queue_{8192};
  std::uint32_t device_ = 0;
};

}  // namespace engine
