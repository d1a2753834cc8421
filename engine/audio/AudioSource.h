#pragma once
// A sound on a scene object. Play() starts its clip (looped or once) and a looped voice
// lasts until Stop() or until the object is disabled; PlayOneShot() fires a clip that
// plays out by itself, also after the object is gone. A spatial source is heard from the
// listener with distance and pan, and follows its object while it plays.
#include <string>

#include "engine/audio/MixCommand.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  std::string clip;  // a sound's name: "bump" is sounds/bump.wav
  SoundGroup group = SoundGroup::Effects;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;  // plays when the object becomes active
  bool spatial = false;
  float minDistance = 6;   // full volume this close
  float maxDistance = 60;  // silent this far

  void Play();
  void Stop();
  void PlayOneShot(const std::string& clipName, float volumeScale = 1, float pitchScale = 1);
  // Whether the voice of Play() is still sounding, by the game's clock.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Sent {
    float volume = -1, pan = 0, pitch = 1;
  };
  // Called by the system at the end of each frame: the voice follows the object.
  void Follow(AudioSystem& audio);
  VoiceId Start(AudioSystem& audio, const std::string& clipName, float volumeScale, float pitchScale, bool looped);

  NotCopied<VoiceId> voice_;
  NotCopied<double> endsAt_;  // unscaled seconds; a looped voice never ends
  NotCopied<Sent> sent_;
};

}  // namespace engine
