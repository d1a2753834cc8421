/*
 * Apply changes the voices, group gains and master; Mix reads that state and moves it on by the
 * frames asked for. Mix first settles the group and master gains for the block, as constants or as
 * a per-frame ramp, then adds each busy voice through MixVoice, and the limiter runs last, over
 * the sum. MixVoice uses MixFrameOf while gains glide and the faster MixSteady once they rest.
 * Nothing here locks, so Apply and Mix must not run at the same time.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kRampStep = 1.0f / Mixer::kRampFrames;

// Landing exactly on the target matters: MixVoice and Mix compare gains with == to tell a glide
// from rest. A move from 0 to 1 takes 256 frames, one from 0.5 to 1 takes 128.
float Toward(float current, float target) {
  if (current < target) return std::min(target, current + kRampStep);
  return std::max(target, current - kRampStep);
}

// A clip's sample at a fractional frame, channel by channel, read linearly between two.
float SampleAt(const SoundClip& clip, std::size_t frame, double frac, int channel, bool loop) {
  // Past the last frame a looping clip blends into its first, and any other falls toward silence:
  // a last sample of 0.8 read at frac 0.25 gives 0.6.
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

// One frame of a voice, gains gliding: the general case, and the reference the paths
// below must match sample for sample.
void MixFrameOf(const SoundClip& clip, double& position, double step, bool loop, float& left, float& right,
                float targetLeft, float targetRight, float group, float* out) {
  const auto frame = static_cast<std::size_t>(position);
  const double frac = position - static_cast<double>(frame);
  const float l = SampleAt(clip, frame, frac, 0, loop);
  const float r = clip.channels == 2 ? SampleAt(clip, frame, frac, 1, loop) : l;
  out[0] += l * left * group;
  out[1] += r * right * group;
  left = Toward(left, targetLeft);
  right = Toward(right, targetRight);
  position += step;
}

}  // namespace

Mixer::Mixer(int sampleRate, int maxVoices)
    : rate_(sampleRate), voices_(static_cast<std::size_t>(std::max(1, maxVoices))), limiter_(sampleRate) {}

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
    // Targets rank the voices, not the gains of the moment, and a stopping voice counts as 0. The
    // constructor makes at least one voice, so pick is set by the end.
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
  // At volume 1, pan 0 gives about 0.707 on each side and pan 1 gives 0 and 1; the squares add up
  // to 1 both times.
  v.targetLeft = gain * std::sqrt((1 - p) * 0.5f);
  v.targetRight = gain * std::sqrt((1 + p) * 0.5f);
  // A 22050 Hz clip at pitch 1 in a 44100 Hz mix steps 0.5 clip frames per output frame. The lower
  // clamp makes a voice move on even at pitch 0.
  if (v.clip) v.step = std::clamp(static_cast<double>(pitch), 0.05, 8.0) * v.clip->sampleRate / rate_;
}

void Mixer::Apply(const MixCommand& c) {
  switch (c.op) {
    case MixOp::Play: {
      // An empty clip must not get a voice: MixVoice wraps by the clip's length, and SampleAt
      // reads a sample without checking.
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
      // New targets would lift a stopping voice off its way to 0, and it would not be freed.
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

bool Mixer::MixVoice(Voice& v, float* out, std::size_t frames, const float* ramp, float gain) {
  const double length = static_cast<double>(v.clip->frames());
  std::size_t i = 0;
  while (i < frames) {
    if (v.position >= length) {
      if (!v.loop) return false;
      // Keeping the fraction past the end keeps the loop in time: in a clip of 100 frames, 100.5
      // becomes 0.5. fmod also covers a step longer than the clip.
      v.position = std::fmod(v.position, length);
    }
    if (v.stopping && v.left == 0 && v.right == 0) return false;
    // MixSteady may return early at the clip's end; the loop then comes back to wrap or end the
    // voice.
    if (!ramp && v.left == v.targetLeft && v.right == v.targetRight) {
      i += MixSteady(v, out + 2 * i, frames - i, gain);
      continue;
    }
    MixFrameOf(*v.clip, v.position, v.step, v.loop, v.left, v.right, v.targetLeft, v.targetRight,
               ramp ? ramp[i] : gain, out + 2 * i);
    ++i;
  }
  return true;
}

// The products keep the general path's order, (sample * voice gain) * group gain, so the
// mix is the same to the bit. A silent voice only moves on: adding zeros changes nothing.
std::size_t Mixer::MixSteady(Voice& v, float* out, std::size_t frames, float gain) {
  const SoundClip& clip = *v.clip;
  const std::size_t length = clip.frames();
  const float left = v.left, right = v.right;
  const bool silent = (left == 0 && right == 0) || gain == 0;
  const auto at = static_cast<std::size_t>(v.position);
  if (v.step == 1 && static_cast<double>(at) == v.position) {
    const std::size_t n = std::min(frames, length - at);
    if (!silent) {
      const float* s = clip.samples.data();
      if (clip.channels == 2) {
        for (std::size_t j = 0; j < n; ++j) {
          out[2 * j] += s[2 * (at + j)] * left * gain;
          out[2 * j + 1] += s[2 * (at + j) + 1] * right * gain;
        }
      } else {
        for (std::size_t j = 0; j < n; ++j) {
          out[2 * j] += s[at + j] * left * gain;
          out[2 * j + 1] += s[at + j] * right * gain;
        }
      }
    }
    v.position = static_cast<double>(at + n);
    return n;
  }
  const double end = static_cast<double>(length);
  std::size_t j = 0;
  if (silent) {
    // Adding the step frame by frame rounds as the audible paths do, so muting a group does not
    // shift where its voices stand.
    for (; j < frames && v.position < end; ++j) v.position += v.step;
    return j;
  }
  if (clip.channels == 1) {
    // Away from the last frame both neighbours are there: SampleAt without its edge cases.
    const float* s = clip.samples.data();
    // Below length - 1 the frame f + 1 exists. The loop at the end takes over for the last frame,
    // and handles stereo clips from the start.
    const double inner = end - 1;
    for (; j < frames && v.position < inner; ++j) {
      const auto f = static_cast<std::size_t>(v.position);
      const double frac = v.position - static_cast<double>(f);
      const float a = s[f];
      const float x = frac == 0 ? a : a + (s[f + 1] - a) * static_cast<float>(frac);
      out[2 * j] += x * left * gain;
      out[2 * j + 1] += x * right * gain;
      v.position += v.step;
    }
  }
  float l = left, r = right;
  for (; j < frames && v.position < end; ++j)
    MixFrameOf(clip, v.position, v.step, v.loop, l, r, left, right, gain, out + 2 * j);
  return j;
}

void Mixer::FillGroupRamp(std::size_t frames) {
  groupRamp_.resize(frames * kSoundGroupCount);
  for (std::size_t i = 0; i < frames; ++i) {
    for (int g = 0; g < kSoundGroupCount; ++g) {
      // Each group has its own run of frames: in a block of 1024, group 1 starts at index 1024.
      // Gains advance here once per output frame, however many voices share the group.
      groupRamp_[static_cast<std::size_t>(g) * frames + i] = groups_[g].current * master_.current;
      groups_[g].current = Toward(groups_[g].current, groups_[g].target);
    }
    master_.current = Toward(master_.current, master_.target);
  }
}

void Mixer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  // Gains at rest through the block need no per-frame ramp.
  bool steady = master_.current == master_.target;
  for (const auto& g : groups_) steady = steady && g.current == g.target;
  if (!steady) FillGroupRamp(frames);
  for (auto& v : voices_) {
    if (v.id == 0) continue;
    const auto g = static_cast<std::size_t>(v.group);
    const float* ramp = steady ? nullptr : groupRamp_.data() + g * frames;
    if (!MixVoice(v, out, frames, ramp, groups_[g].current * master_.current)) v = Voice{};
  }
  limiter_.Process(out, frames);
}

}  // namespace engine
