#pragma once
// The mix itself: voices of clips summed into stereo floats at a fixed output rate. A pure
// function of the commands applied and the frames asked for: no clock, no thread, no
// device, so a test or a file gets exactly what a speaker would.
//
// Gains never jump: a change of volume, pan, group or master glides over kRampFrames
// output frames, and a stopped voice fades over as many before it is freed. A voice
// starts at its full gain (the clip's own attack shapes its start).
// With every voice busy, a new one takes the place of the quietest (the oldest of equals).
// The sum goes through a limiter, so the output stays under full scale.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/MixCommand.h"

namespace engine {

class Mixer {
 public:
  static constexpr int kDefaultRate = 44100;
  static constexpr int kRampFrames = 256;

  explicit Mixer(int sampleRate = kDefaultRate, int maxVoices = 24);

  void Apply(const MixCommand& command);
  // Adds `frames` stereo frames of the mix to nothing: `out` is overwritten.
  void Mix(float* out, std::size_t frames);

  int sampleRate() const { return rate_; }
  int activeVoices() const;
  bool IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free
    const SoundClip* clip = nullptr;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output frame
    bool loop = false;
    bool stopping = false;
    SoundGroup group = SoundGroup::Effects;
    float left = 0, right = 0;              // current gains
    float targetLeft = 0, targetRight = 0;  // gains glided to
    std::uint64_t order = 0;
  };
  struct Gain {
    float current = 1;
    float target = 1;
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  Voice& FreeOrYielding();
  void SetTargets(Voice& v, float volume, float pan, float pitch);
  // Adds one voice into `out`; false once it has ended. `ramp` is its group's gain frame
  // by frame, or nullptr when that gain holds at `gain` through the block.
  bool MixVoice(Voice& v, float* out, std::size_t frames, const float* ramp, float gain);
  // Frames of a voice at rest (no gain gliding) up to the block's or the clip's end.
  std::size_t MixSteady(Voice& v, float* out, std::size_t frames, float gain);
  void FillGroupRamp(std::size_t frames);

  int rate_;
  std::vector<Voice> voices_;
  std::array<Gain, kSoundGroupCount> groups_{};
  Gain master_{};
  std::uint64_t nextOrder_ = 1;
  std::vector<float> groupRamp_;  // scratch: per-frame gain of a voice's group
  Limiter limiter_;
};

}  // namespace engine
