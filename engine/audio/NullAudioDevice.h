#pragma once
// A device without sound hardware that still mixes: on a thread of ours, exactly as far
// as the game's clock has come, optionally into a WAV file. Commands take effect at the
// frame they carry, so the output is a pure function of the commands and the clock.
// With no file, no levels asked for and no output kept, nobody hears it: it only counts
// the frames, and mixes nothing.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SpscQueue.h"
#include "engine/audio/WavFile.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  struct Options {
    int sampleRate = Mixer::kDefaultRate;
    int maxVoices = 24;
    std::string wavPath;  // empty: the mix is only measured, if asked
    bool measure = false;  // peak and RMS without a file
    bool threaded = kThreadedMix;  // false: AdvanceTo mixes at once (tests)
  };
  explicit NullAudioDevice(Options options);
  ~NullAudioDevice() override;

  // False when the WAV file could not be opened.
  bool ok() const { return ok_; }

  bool Push(const MixCommand& command) override { return !mixes_ || queue_.Push(command); }
  void AdvanceTo(std::uint64_t frame) override;
  void Finish() override;
  MixLevels levels() const override;

  // The mix since the last call (kept only after KeepOutput, called before any command;
  // tests read it).
  void KeepOutput();
  std::vector<float> TakeOutput() { return std::move(kept_); }

 private:
  void StartMixing();
  void Run();
  void MixTo(std::uint64_t target);
  void Measure(const float* samples, std::size_t count);

  Options options_;
  Mixer mixer_;
  SpscQueue<MixCommand> queue_{8192};
  WavWriter wav_;
  bool ok_ = true;
  bool mixes_ = false;
  std::atomic<std::uint64_t> target_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
  bool finished_ = false;
  // Owned by the mixing thread until Finish.
  std::uint64_t position_ = 0;
  double peak_ = 0;
  double sumSquares_ = 0;
  std::vector<float> block_;
  bool keep_ = false;
  std::vector<float> kept_;
};

}  // namespace engine
