/*
 * Turns a source's settings into voices of the world's AudioSystem. Play() and PlayOneShot() share
 * Start(), but only the voice of Play() is remembered, with its end time and the values last sent.
 * While the source is registered, Follow() updates that voice each frame, or forgets it once its
 * time is up.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>
#include <limits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

VoiceId AudioSource::Start(AudioSystem& audio, const std::string& clipName, float volumeScale, float pitchScale,
                           bool looped) {
  const SoundClip* c = audio.Clip(clipName);
  if (!c) return 0;
  AudioSystem::Placement place;
  if (spatial) place = audio.Place(transform().position(), minDistance, maxDistance);
  const float v = volume * volumeScale * place.gain;
  const float p = pitch * pitchScale;
  const VoiceId id = audio.Play(c, group, v, place.pan, p, looped);
  // Compares addresses, not text, so a one-shot given another string with the same name leaves the
  // tracked voice alone. A 2 s clip at pitch 0.5 is set to end 4 s from now.
  if (id != 0 && &clipName == &clip) {
    *voice_ = id;
    *endsAt_ = looped ? std::numeric_limits<double>::infinity() : audio.seconds() + c->seconds() / std::max(0.05f, p);
    *sent_ = Sent{v, place.pan, p};
  }
  return id;
}

void AudioSource::Play() {
  auto& audio = world().Service<AudioSystem>();
  if (*voice_ != 0) audio.Stop(*voice_);
  *voice_ = 0;
  Start(audio, clip, 1, 1, loop);
}

void AudioSource::Stop() {
  if (*voice_ == 0) return;
  if (auto* audio = world().FindService<AudioSystem>()) audio->Stop(*voice_);
  *voice_ = 0;
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale, float pitchScale) {
  Start(world().Service<AudioSystem>(), clipName, volumeScale, pitchScale, false);
}

bool AudioSource::isPlaying() const {
  if (*voice_ == 0) return false;
  const auto* audio = world().FindService<AudioSystem>();
  return audio && audio->seconds() < *endsAt_;
}

void AudioSource::OnEnable() {
  world().Service<AudioSystem>().Register(*this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  auto* audio = world().FindService<AudioSystem>();
  if (!audio) return;
  // With loop off the voice plays out, keeping its last volume and pan while the source is
  // unregistered.
  if (loop) Stop();
  audio->Unregister(*this);
}

void AudioSource::Follow(AudioSystem& audio) {
  if (*voice_ == 0) return;
  if (!isPlaying()) {
    *voice_ = 0;
    return;
  }
  AudioSystem::Placement place;
  if (spatial) place = audio.Place(transform().position(), minDistance, maxDistance);
  const Sent now{volume * place.gain, place.pan, pitch};
  const Sent& last = *sent_;
  // Skipped changes leave sent_ as it was, so slow drift adds up: from volume 0.5, 0.5005 waits
  // but 0.502 is sent.
  if (std::abs(now.volume - last.volume) < 1e-3f && std::abs(now.pan - last.pan) < 1e-3f &&
      std::abs(now.pitch - last.pitch) < 1e-4f)
    return;
  audio.SetVoice(*voice_, now.volume, now.pan, now.pitch);
  *sent_ = now;
}

}  // namespace engine
