#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kRampStep = 1.0f / Mixer::kRampFrames;

float Toward(float current, float target) {
  if (current < target) return std::min(target, current + kRampStep);
  return std::max(target, current - kRampStep);
}

// A clip's sample at a fractional frame, channel by channel, read linearly between two.
float SampleAt(const SoundClip& clip, std::size_t frame, double frac, int channel, bool loop) {
  const std::size_t frames = clip.frames();
  const std::size_t ch = static_cast<std::size_t>(clip.channels);
  const float a = clip.samples[frame * ch + static_cast<std::size_t>(channel)];
  if (frac == 0) return a;
  std::size_t next = frame + 1;
  if (next >= frames) {
    if (!loop) return a * static_cast<float>(1 - frac);
    next = 0;
  }
  const float b = clip.samples[next * ch + static_cast<std::size_t>(channel)];
  return a + (b - a) * static_cast<float>(frac);
}

}  // namespace

Mixer::Mixer(int sampleRate, int maxVoices) : rate_(sampleRate), voices_(static_cast<std::size_t>(std::max(1, maxVoices))) {}

Mixer::Voice* Mixer::Find(VoiceId id) {
  if (id == 0) return nullptr;
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

int Mixer::activeVoices() const {
  int n = 0;
  for (const auto& v : voices_) n += v.id != 0;
  return n;
}

Mixer::Voice& Mixer::FreeOrYielding() {
  Voice* pick = nullptr;
  float quietest = 0;
  for (auto& v : voices_) {
    if (v.id == 0) return v;
    const float loudness = (v.stopping ? 0.0f : v.targetLeft + v.targetRight) * groups_[static_cast<int>(v.group)].target;
    if (!pick || loudness < quietest || (loudness == quietest && v.order < pick->order)) {
      pick = &v;
      quietest = loudness;
    }
  }
  return *pick;
}

void Mixer::SetTargets(Voice& v, float volume, float pan, float pitch) {
  // Equal power across the field, so a sound keeps its loudness as it pans.
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const float gain = std::max(0.0f, volume);
  v.targetLeft = gain * std::sqrt((1 - p) * 0.5f);
  v.targetRight = gain * std::sqrt((1 + p) * 0.5f);
  if (v.clip) v.step = std::clamp(static_cast<double>(pitch), 0.05, 8.0) * v.clip->sampleRate / rate_;
}

void Mixer::Apply(const MixCommand& c) {
  switch (c.op) {
    case MixOp::Play: {
      if (!c.clip || c.clip->frames() == 0 || c.voice == 0) return;
      Voice& v = FreeOrYielding();
      v = Voice{};
      v.id = c.voice;
      v.clip = c.clip;
      v.loop = c.loop;
      v.group = c.group;
      v.order = nextOrder_++;
      SetTargets(v, c.volume, c.pan, c.pitch);
      v.left = v.targetLeft;
      v.right = v.targetRight;
      break;
    }
    case MixOp::Stop:
      if (auto* v = Find(c.voice)) {
        v->stopping = true;
        v->targetLeft = v->targetRight = 0;
      }
      break;
    case MixOp::SetVoice:
      if (auto* v = Find(c.voice); v && !v->stopping) SetTargets(*v, c.volume, c.pan, c.pitch);
      break;
    case MixOp::SetGroup:
      groups_[static_cast<int>(c.group)].target = std::max(0.0f, c.volume);
      break;
    case MixOp::SetMaster:
      master_.target = std::max(0.0f, c.volume);
      break;
  }
}

bool Mixer::MixVoice(Voice& v, float* out, std::size_t frames) {
  const SoundClip& clip = *v.clip;
  const double length = static_cast<double>(clip.frames());
  const float* group = groupRamp_.data() + static_cast<std::size_t>(v.group) * frames;
  const bool stereo = clip.channels == 2;
  for (std::size_t i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!v.loop) return false;
      v.position = std::fmod(v.position, length);
    }
    if (v.stopping && v.left == 0 && v.right == 0) return false;
    const auto frame = static_cast<std::size_t>(v.position);
    const double frac = v.position - static_cast<double>(frame);
    const float l = SampleAt(clip, frame, frac, 0, v.loop);
    const float r = stereo ? SampleAt(clip, frame, frac, 1, v.loop) : l;
    out[2 * i] += l * v.left * group[i];
    out[2 * i + 1] += r * v.right * group[i];
    v.left = Toward(v.left, v.targetLeft);
    v.right = Toward(v.right, v.targetRight);
    v.position += v.step;
  }
  return true;
}

void Mixer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  groupRamp_.resize(frames * kSoundGroupCount);
  for (std::size_t i = 0; i < frames; ++i) {
    for (int g = 0; g < kSoundGroupCount; ++g) {
      groupRamp_[static_cast<std::size_t>(g) * frames + i] = groups_[g].current * master_.current;
      groups_[g].current = Toward(groups_[g].current, groups_[g].target);
    }
    master_.current = Toward(master_.current, master_.target);
  }
  for (auto& v : voices_)
    if (v.id != 0 && !MixVoice(v, out, frames)) v = Voice{};
}

}  // namespace engine
