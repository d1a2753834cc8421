// The mixer's shortcuts (voices at rest, unit pitch, silent voices, gains at rest) must
// give the same floats as mixing every frame of every voice the plain way. The plain way
// is written out here once more, frame by frame, and both mix the same scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/audio/Mixer.h"

using engine::Mixer;
using engine::MixCommand;
using engine::MixOp;
using engine::SoundClip;
using engine::SoundGroup;

namespace {

constexpr int kRate = 8000;

// Every frame: each gain glides one step toward its target, each voice reads its clip
// linearly between two frames and adds (sample * voice gain) * group gain; the sum then
// goes through the same limiter as the real mix.
class PlainMixer {
 public:
  void Apply(const MixCommand& c) {
    switch (c.op) {
      case MixOp::Play: {
        Voice v;
        v.id = c.voice;
        v.clip = c.clip;
        v.loop = c.loop;
        v.group = static_cast<int>(c.group);
        Targets(v, c.volume, c.pan, c.pitch);
        // A new voice starts at its target gains, without a glide up from 0.
        v.left = v.targetLeft;
        v.right = v.targetRight;
        voices_.push_back(v);
        break;
      }
      case MixOp::Stop:
        // The voice stays in the list and glides to silence; Mix frees it once both sides have
        // reached 0.
        for (auto& v : voices_)
          if (v.id == c.voice) v.stopping = true, v.targetLeft = v.targetRight = 0;
        break;
      case MixOp::SetVoice:
        // A voice that is stopping ignores changes, otherwise a late SetVoice would raise its
        // targets again and it would not end.
        for (auto& v : voices_)
          if (v.id == c.voice && !v.stopping) Targets(v, c.volume, c.pan, c.pitch);
        break;
      case MixOp::SetGroup:
        // Sets the target; the current gain in slot 0 follows it frame by frame in Mix.
        groups_[static_cast<int>(c.group)][1] = std::max(0.0f, c.volume);
        break;
      case MixOp::SetMaster:
        master_[1] = std::max(0.0f, c.volume);
        break;
    }
  }

  std::vector<float> Mix(std::size_t frames) {
    std::vector<float> out(2 * frames, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
      float group[3];
      for (int g = 0; g < 3; ++g) {
        // The gains are read before they glide, so a frame is mixed with the old value and the
        // next one with the new. Stepping first would shift each ramp by a frame and change the
        // floats.
        group[g] = groups_[g][0] * master_[0];
        groups_[g][0] = Toward(groups_[g][0], groups_[g][1]);
      }
      master_[0] = Toward(master_[0], master_[1]);
      for (auto& v : voices_) {
        // Id 0 marks a finished voice. It stays in the list and is skipped, so nothing is erased
        // while the loop runs.
        if (v.id == 0) continue;
        const double length = static_cast<double>(v.clip->frames());
        // Tested before reading, as the last step may have passed the end and the sample index
        // would then be outside the clip.
        if (v.position >= length) {
          if (!v.loop) {
            v.id = 0;
            continue;
          }
          // Keeps the part that ran past the end: at 3000.5 in a clip of 3000 frames the loop goes
          // on at 0.5, not at 0.
          v.position = std::fmod(v.position, length);
        }
        if (v.stopping && v.left == 0 && v.right == 0) {
          v.id = 0;
          continue;
        }
        const auto frame = static_cast<std::size_t>(v.position);
        const double frac = v.position - static_cast<double>(frame);
        const float l = Sample(v, frame, frac, 0);
        // A mono clip gives the same sample to both sides.
        const float r = v.clip->channels == 2 ? Sample(v, frame, frac, 1) : l;
        // The order of the products matters: float multiplication rounds after each one, so sample
        // * (voice gain * group gain) could differ in the last bit and fail the exact comparison.
        out[2 * i] += l * v.left * group[v.group];
        out[2 * i + 1] += r * v.right * group[v.group];
        // The voice's own gains also glide after use, like the group and master gains.
        v.left = Toward(v.left, v.targetLeft);
        v.right = Toward(v.right, v.targetRight);
        v.position += v.step;
      }
    }
    // Runs once over the finished block. The limiter is a member, so what it keeps carries on into
    // the next block.
    limiter_.Process(out.data(), frames);
    return out;
  }

 private:
  engine::Limiter limiter_{kRate};
  struct Voice {
    engine::VoiceId id = 0;
    const SoundClip* clip = nullptr;
    double position = 0, step = 1;
    bool loop = false, stopping = false;
    int group = 0;
    float left = 0, right = 0, targetLeft = 0, targetRight = 0;
  };

  static float Toward(float current, float target) {
    const float step = 1.0f / Mixer::kRampFrames;
    // min and max stop the glide exactly at the target, so a gain comes to rest instead of
    // swinging around it.
    return current < target ? std::min(target, current + step) : std::max(target, current - step);
  }
  static void Targets(Voice& v, float volume, float pan, float pitch) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const float gain = std::max(0.0f, volume);
    // The squares of the two sides add up to the squared gain, so loudness holds while panning:
    // pan 0 gives about 0.707 on both sides, pan -1 gives 1 and 0.
    v.targetLeft = gain * std::sqrt((1 - p) * 0.5f);
    v.targetRight = gain * std::sqrt((1 + p) * 0.5f);
    // Clip frames to advance per output frame. A clip at 4000 Hz in a mix at 8000 Hz steps by 0.5
    // at pitch 1, so it lasts twice as many output frames as it has of its own.
    v.step = std::clamp(static_cast<double>(pitch), 0.05, 8.0) * v.clip->sampleRate / kRate;
  }
  static float Sample(const Voice& v, std::size_t frame, double frac, int channel) {
    const auto& c = *v.clip;
    const auto ch = static_cast<std::size_t>(c.channels);
    const float a = c.samples[frame * ch + static_cast<std::size_t>(channel)];
    // On a whole frame the sample is returned untouched, and the next frame is not read.
    if (frac == 0) return a;
    std::size_t next = frame + 1;
    if (next >= c.frames()) {
      // Past its last frame a one-shot blends towards silence, while a loop blends towards its
      // first frame.
      if (!v.loop) return a * static_cast<float>(1 - frac);
      next = 0;
    }
    const float b = c.samples[next * ch + static_cast<std::size_t>(channel)];
    return a + (b - a) * static_cast<float>(frac);
  }

  std::vector<Voice> voices_;
  float groups_[3][2] = {{1, 1}, {1, 1}, {1, 1}};  // current, target
  float master_[2] = {1, 1};
};

SoundClip Noise(std::size_t frames, int channels, int rate, unsigned seed) {
  // A fixed seed gives the same noise on each run, so a mismatch can be repeated.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> sample(-0.9f, 0.9f);
  SoundClip c;
  c.sampleRate = rate;
  c.channels = channels;
  c.samples.resize(frames * static_cast<std::size_t>(channels));
  for (auto& s : c.samples) s = sample(random);
  return c;
}

MixCommand Command(MixOp op, engine::VoiceId voice, float volume, float pan = 0, float pitch = 1) {
  MixCommand c;
  c.op = op;
  c.voice = voice;
  c.volume = volume;
  c.pan = pan;
  c.pitch = pitch;
  return c;
}

MixCommand Play(const SoundClip& clip, engine::VoiceId voice, float volume, float pan, float pitch, bool loop,
                SoundGroup group) {
  MixCommand c = Command(MixOp::Play, voice, volume, pan, pitch);
  // Keeps a pointer, so the clip must outlive the mixers that play it; in the test the clips
  // outlive both.
  c.clip = &clip;
  c.loop = loop;
  c.group = group;
  return c;
}

MixCommand Group(MixOp op, SoundGroup group, float volume) {
  // Voice 0 stands for no voice here, as the command is for a group or the master.
  MixCommand c = Command(op, 0, volume);
  c.group = group;
  return c;
}

// A command and the output frame before which it applies. A script must be sorted by frame,
// because the loop looks no further than the next entry.
struct Timed {
  std::size_t frame;
  MixCommand command;
};

}  // namespace

TEST(MixerShortcuts, GiveTheSameFloatsAsMixingEveryFrameThePlainWay) {
  const SoundClip music = Noise(3000, 1, kRate, 1);
  const SoundClip stereo = Noise(900, 2, kRate, 2);
  const SoundClip chime = Noise(700, 1, kRate, 3);
  // Half the mix rate, so this clip is read between its frames even at pitch 1.
  const SoundClip slow = Noise(500, 1, kRate / 2, 4);
  using Op = MixOp;
  struct Case {
    const char* what;
    std::vector<Timed> script;
  };
  const Case cases[] = {
      {"a looped voice at unit pitch, wrapping several times",
       {{0, Play(music, 1, 0.6f, 0.2f, 1, true, SoundGroup::Music)}}},
      {"one-shots at fractional pitch, ending inside a block",
       {{0, Play(chime, 1, 0.7f, 0, 1.13f, false, SoundGroup::Effects)},
        {333, Play(chime, 2, 0.5f, -0.5f, 0.71f, false, SoundGroup::Effects)},
        {400, Play(slow, 3, 0.9f, 0.4f, 1, false, SoundGroup::Ui)}}},
      {"a voice moved while it plays, then stopped",
       {{0, Play(music, 1, 0.8f, 0, 1, true, SoundGroup::Effects)},
        {500, Command(Op::SetVoice, 1, 0.3f, 0.7f, 1)},
        {1100, Command(Op::SetVoice, 1, 0.3f, 0.7f, 1.25f)},
        {2000, Command(Op::Stop, 1, 0)}}},
      {"a group muted and brought back, the master turned down",
       {{0, Play(music, 1, 1, 0, 1, true, SoundGroup::Music)},
        {0, Play(stereo, 2, 0.5f, 0.3f, 1, true, SoundGroup::Effects)},
        {700, Group(Op::SetGroup, SoundGroup::Music, 0)},
        {1500, Group(Op::SetGroup, SoundGroup::Music, 1)},
        {2600, Group(Op::SetMaster, SoundGroup::Effects, 0.4f)}}},
      {"silent voices beside sounding ones",
       {{0, Play(music, 1, 0, 0, 1, true, SoundGroup::Effects)},
        {0, Play(chime, 2, 0, 0, 1.3f, false, SoundGroup::Effects)},
        {0, Play(stereo, 3, 0.4f, -1, 0.9f, true, SoundGroup::Ui)},
        {300, Group(Op::SetGroup, SoundGroup::Ui, 0)},
        {900, Command(Op::SetVoice, 1, 0.5f, 0, 1)}}},
  };
  for (const auto& c : cases) {
    // Blocks of one frame, of a middling size, and longer than many gaps between commands: where a
    // block ends must not change the result.
    for (const std::size_t block : {1u, 64u, 1000u}) {
      Mixer mixer(kRate);
      PlainMixer plain;
      std::vector<float> got, want;
      std::size_t next = 0;
      for (std::size_t at = 0; at < 4000;) {
        // Applies what is due now to both mixers, in script order, so several commands at one
        // frame keep their order.
        while (next < c.script.size() && c.script[next].frame <= at) {
          mixer.Apply(c.script[next].command);
          plain.Apply(c.script[next].command);
          ++next;
        }
        std::size_t until = std::min<std::size_t>(4000, at + block);
        // Cuts the block short at the next command. With blocks of 1000 and commands at 333 and
        // 400, the mixes cover 0 to 333, 333 to 400 and then 400 to 1400. Commands due at this
        // frame are already applied, so the block holds at least one frame and the loop moves on.
        if (next < c.script.size()) until = std::min(until, c.script[next].frame);
        std::vector<float> out(2 * (until - at));
        mixer.Mix(out.data(), until - at);
        got.insert(got.end(), out.begin(), out.end());
        const auto ref = plain.Mix(until - at);
        want.insert(want.end(), ref.begin(), ref.end());
        at = until;
      }
      std::size_t differ = 0;
      // Compares the floats exactly, without a tolerance, and counts the differences so that a
      // broken case gives one failure instead of thousands.
      for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
      EXPECT_EQ(differ, 0u) << c.what << ", blocks of " << block;
    }
  }
}
