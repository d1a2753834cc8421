/*
 * Turns sound calls into time-stamped commands for each open device: one paced by the game's
 * clock, which gives the final levels, and optionally a live one. Every command leaves through
 * Send(), which goes quiet after Finish() until Configure() opens new devices. Clips are loaded on
 * first use and kept. At the end of a frame the sources update their voices before the devices
 * learn how far the clock has come.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world) {
  Configure(Options{});
  hook_ = world_.AddHook(FramePhase::EndOfFrame, "audio", [this] { EndOfFrame(); });
}

// The devices must stop before the members go: clips_ is declared after devices_, so it is
// destroyed first, and queued commands point into it.
AudioSystem::~AudioSystem() { Finish(); }

bool AudioSystem::Configure(const Options& options) {
  for (auto& d : devices_) d->Finish();
  devices_.clear();
  // Has to precede the volume calls below, since Send() drops everything while this is set.
  finished_ = false;
  NullAudioDevice::Options null;
  null.wavPath = options.wavPath;
  null.measure = options.measure;
  null.threaded = options.threaded;
  null.maxVoices = options.maxVoices;
  auto timed = std::make_unique<NullAudioDevice>(null);
  const bool ok = timed->ok();
  timed->AdvanceTo(nowFrame());
  timed_ = timed.get();
  devices_.push_back(std::move(timed));
  if (options.live)
    if (auto live = SdlAudioDevice::Open(options.maxVoices)) devices_.push_back(std::move(live));
  // A new device starts from the volumes set so far.
  for (int g = 0; g < kSoundGroupCount; ++g) SetGroupVolume(static_cast<SoundGroup>(g), groups_[g]);
  SetMasterVolume(master_);
  return ok;
}

const SoundClip* AudioSystem::Clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  // A failed name is not tried again, even if its file appears later.
  if (failed_.count(name)) return nullptr;
  const std::string path = "sounds/" + name + ".wav";
  auto bytes = Resources::ReadBytes(path);
  if (!bytes) {
    Log::Error("sound " + name + ": missing file " + path);
    failed_.insert(name);
    return nullptr;
  }
  auto wav = ParseWav(*bytes, name);
  if (!wav.clip) {
    Log::Error(wav.error);
    failed_.insert(name);
    return nullptr;
  }
  auto& slot = clips_[name];
  slot = std::make_unique<SoundClip>(std::move(*wav.clip));
  return slot.get();
}

std::uint64_t AudioSystem::nowFrame() const {
  return static_cast<std::uint64_t>(std::llround(world_.clock().unscaledTime() * Mixer::kDefaultRate));
}

double AudioSystem::seconds() const { return world_.clock().unscaledTime(); }

void AudioSystem::Send(MixCommand command) {
  if (finished_) return;
  command.atFrame = nowFrame();
  // Push() is tested before dropped_, so commands still reach every device after the first drop;
  // only the warning is limited to one.
  for (auto& d : devices_)
    if (!d->Push(command) && !dropped_) {
      dropped_ = true;
      Log::Warning("audio: the mixer's queue is full, commands are dropped");
    }
}

// The cue is counted and an id returned even when Send() drops the command, so a nonzero id does
// not prove that anything sounds.
VoiceId AudioSystem::Play(const SoundClip* clip, SoundGroup group, float volume, float pan, float pitch, bool loop) {
  if (!clip) return 0;
  ++cues_[clip->name];
  MixCommand c;
  c.op = MixOp::Play;
  c.voice = nextVoice_++;
  c.clip = clip;
  c.group = group;
  c.loop = loop;
  c.volume = volume;
  c.pan = pan;
  c.pitch = pitch;
  Send(c);
  return c.voice;
}

void AudioSystem::Stop(VoiceId voice) {
  if (voice == 0) return;
  MixCommand c;
  c.op = MixOp::Stop;
  c.voice = voice;
  Send(c);
}

void AudioSystem::SetVoice(VoiceId voice, float volume, float pan, float pitch) {
  if (voice == 0) return;
  MixCommand c;
  c.op = MixOp::SetVoice;
  c.voice = voice;
  c.volume = volume;
  c.pan = pan;
  c.pitch = pitch;
  Send(c);
}

void AudioSystem::SetGroupVolume(SoundGroup group, float volume) {
  groups_[static_cast<int>(group)] = volume;
  MixCommand c;
  c.op = MixOp::SetGroup;
  c.group = group;
  c.volume = volume;
  Send(c);
}

void AudioSystem::SetMasterVolume(float volume) {
  master_ = volume;
  MixCommand c;
  c.op = MixOp::SetMaster;
  c.volume = volume;
  Send(c);
}

AudioSystem::Placement AudioSystem::Place(const Vec3& position, float minDistance, float maxDistance) const {
  const AudioListener* listener = listener_.get();
  if (!listener) return {};
  const Transform& ear = listener->transform();
  const Vec3 offset = position - ear.position();
  const float distance = glm::length(offset);
  Placement p;
  // The floor avoids a division by zero when both distances are equal. With 6 and 60, a sound 33
  // away gets 1 - 27/54 = 0.5.
  const float span = std::max(1e-3f, maxDistance - minDistance);
  p.gain = std::clamp(1 - (distance - minDistance) / span, 0.0f, 1.0f);
  // Never quite hard to one side: a sound beside the listener still reaches both ears.
  if (distance > 1e-3f) p.pan = 0.8f * std::clamp(glm::dot(offset / distance, ear.right()), -1.0f, 1.0f);
  return p;
}

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::EndOfFrame() {
  // Follow() must not register or unregister sources, as that would change the list under this
  // loop.
  for (auto* s : sources_) s->Follow(*this);
  for (auto& d : devices_) d->AdvanceTo(nowFrame());
}

MixLevels AudioSystem::Finish() {
  if (finished_) return finalLevels_;
  finished_ = true;
  if (timed_) {
    // Brings the mix up to the present before it is closed, so the levels cover the last partial
    // frame too.
    timed_->AdvanceTo(nowFrame());
    timed_->Finish();
    finalLevels_ = timed_->levels();
  }
  // The timed device is finished a second time here, so its Finish() has to bear repeated calls.
  for (auto& d : devices_) d->Finish();
  return finalLevels_;
}

}  // namespace engine
