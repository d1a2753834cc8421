#pragma once
// The world's sound: clips found by name under the assets ("bump" is sounds/bump.wav, so
// a file of that name replaces ours), voices, volume groups, the master volume and the
// listener. Runs on the main thread and only queues commands for the devices; at the end
// of each frame it moves the sources' voices with their objects and tells the devices how
// far the game's unscaled clock has come, so a null device's mix lasts the game's time.
//
// Without Configure the world gets a null device that only keeps the game's time (tests,
// headless): a mix is made for a file, for its levels when asked, or for a test.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  struct Options {
    bool live = false;     // also the sound card, when SDL has one
    std::string wavPath;   // the game-timed mix into this file
    bool measure = false;  // the game-timed mix's peak and RMS, also without a file
    bool threaded = kThreadedMix;  // false: the null device mixes inside the frame (tests)
    int maxVoices = 24;
  };
  // Replaces the devices; false when the WAV file cannot be written (the caller says so).
  bool Configure(const Options& options);

  // A clip by name; nullptr when its file is missing or broken (said once, at error level).
  const SoundClip* Clip(const std::string& name);

  VoiceId Play(const SoundClip* clip, SoundGroup group, float volume, float pan = 0, float pitch = 1,
               bool loop = false);
  void Stop(VoiceId voice);
  void SetVoice(VoiceId voice, float volume, float pan, float pitch);

  void SetGroupVolume(SoundGroup group, float volume);
  float groupVolume(SoundGroup group) const { return groups_[static_cast<int>(group)]; }
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // Volume and pan of a sound at `position` as the listener hears it.
  struct Placement {
    float gain = 1;
    float pan = 0;
  };
  Placement Place(const Vec3& position, float minDistance, float maxDistance) const;

  // Plays started, by clip name.
  const std::map<std::string, int>& cues() const { return cues_; }
  // The output frame of the game's clock now.
  std::uint64_t nowFrame() const;
  double seconds() const;
  // Mixes what is due and stops the devices; the levels of the game-timed mix.
  MixLevels Finish();

  // The device that follows the game's clock (tests read its output).
  NullAudioDevice* timedDevice() const { return timed_; }

  void SetListener(AudioListener* listener) { listener_ = Handle<AudioListener>(listener); }
  AudioListener* listener() const { return listener_.get(); }
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  void Send(MixCommand command);
  void EndOfFrame();

  World& world_;
  std::vector<std::unique_ptr<AudioDevice>> devices_;
  NullAudioDevice* timed_ = nullptr;
  std::map<std::string, std::unique_ptr<SoundClip>> clips_;
  std::set<std::string> failed_;
  std::map<std::string, int> cues_;
  std::vector<AudioSource*> sources_;
  Handle<AudioListener> listener_;  // the camera may go with a scene reload
  float groups_[kSoundGroupCount] = {1, 1, 1};
  float master_ = 1;
  VoiceId nextVoice_ = 1;
  bool dropped_ = false;
  bool finished_ = false;
  MixLevels finalLevels_;
  HookId hook_ = 0;
};

}  // namespace engine
