/*
 * Checks the mixer's output sample by sample on short synthetic clips, then a null device that is
 * driven by an absolute frame clock. A mixer test builds a clip, wraps it in a command with Play,
 * hands that to Apply and inspects what Render returns. The device tests send the same commands
 * through Push, then call AdvanceTo and Finish before they read levels or output. A command
 * carries a pointer to its clip, so the clip has to outlive the rendering that uses it.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"

using engine::Mixer;
using engine::MixCommand;
using engine::MixOp;
using engine::SoundClip;
using engine::SoundGroup;

namespace {

constexpr int kRate = 8000;

SoundClip Constant(std::size_t frames, float value, int rate = kRate) {
  SoundClip c;
  c.name = "constant";
  c.sampleRate = rate;
  c.samples.assign(frames, value);
  return c;
}

MixCommand Play(const SoundClip& clip, engine::VoiceId id, float volume, float pan = 0, bool loop = false,
                SoundGroup group = SoundGroup::Effects, float pitch = 1) {
  MixCommand c;
  c.op = MixOp::Play;
  c.voice = id;
  c.clip = &clip;
  c.volume = volume;
  c.pan = pan;
  c.loop = loop;
  c.group = group;
  c.pitch = pitch;
  return c;
}

// Two floats make a frame, left then right: frame f is at out[2 * f] and out[2 * f + 1]. Mix
// advances the voices, so a second call returns the frames that follow the first.
std::vector<float> Render(Mixer& m, std::size_t frames) {
  std::vector<float> out(2 * frames);
  m.Mix(out.data(), frames);
  return out;
}

// Counts up to the last frame that is non-zero on either side, so silence before or inside the
// sound is included and an entirely silent buffer gives 0.
std::size_t SoundingFrames(const std::vector<float>& out) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < out.size() / 2; ++i)
    if (out[2 * i] != 0 || out[2 * i + 1] != 0) last = i + 1;
  return last;
}

}  // namespace

TEST(Mixer, AOneShotLastsItsClipToTheFrameAtItsVolumeAndPan) {
  const SoundClip clip = Constant(300, 0.5f);
  struct Case {
    float pan, left, right;
  };
  // Centre pan gives both sides the square root of one half: 0.5 * 0.8 * 0.7071 is about 0.283,
  // while a hard pan puts the full 0.4 on one side.
  const float half = 0.5f * 0.8f * std::sqrt(0.5f);
  for (const Case c : {Case{-1, 0.4f, 0}, Case{0, half, half}, Case{1, 0, 0.4f}}) {
    Mixer m(kRate);
    m.Apply(Play(clip, 1, 0.8f, c.pan));
    const auto out = Render(m, 500);
    EXPECT_EQ(SoundingFrames(out), 300u) << "pan " << c.pan;
    EXPECT_NEAR(out[0], c.left, 1e-6) << "pan " << c.pan;
    EXPECT_NEAR(out[1], c.right, 1e-6) << "pan " << c.pan;
    EXPECT_NEAR(out[2 * 299], c.left, 1e-6);
    EXPECT_EQ(m.activeVoices(), 0);
  }
}

TEST(Mixer, PitchAndTheClipsOwnRateSetThePlayingLength) {
  const SoundClip atRate = Constant(400, 0.5f);
  const SoundClip halfRate = Constant(400, 0.5f, kRate / 2);
  Mixer m(kRate);
  // Pitch 2 reads the clip twice as fast, 400 / 2 = 200 frames; below, a 4000 Hz clip on the 8000
  // Hz mixer takes 400 * 2 = 800.
  m.Apply(Play(atRate, 1, 1, 0, false, SoundGroup::Effects, 2.0f));
  EXPECT_EQ(SoundingFrames(Render(m, 1000)), 200u);
  m.Apply(Play(halfRate, 2, 1));
  EXPECT_EQ(SoundingFrames(Render(m, 1000)), 800u);
}

TEST(Mixer, ALoopWrapsSampleExactlyAndAStopFadesItOut) {
  SoundClip clip;
  clip.sampleRate = kRate;
  // A rising ramp gives each sample its own value, so an index that is off by one shows. Frame 249
  // must be sample 49, which is 0.50.
  for (int i = 0; i < 100; ++i) clip.samples.push_back(0.01f * static_cast<float>(i + 1));
  Mixer m(kRate);
  m.Apply(Play(clip, 7, 1, -1, true));
  const auto out = Render(m, 250);
  for (std::size_t i : {0u, 99u, 100u, 199u, 249u}) EXPECT_FLOAT_EQ(out[2 * i], clip.samples[i % 100]) << i;
  EXPECT_TRUE(m.IsPlaying(7));

  MixCommand stop;
  stop.op = MixOp::Stop;
  stop.voice = 7;
  m.Apply(stop);
  const auto fade = Render(m, Mixer::kRampFrames + 10);
  EXPECT_GT(std::abs(fade[0]), 0.0f);
  EXPECT_LT(std::abs(fade[2 * (Mixer::kRampFrames - 2)]), 0.02f);
  EXPECT_EQ(fade[2 * (Mixer::kRampFrames + 5)], 0.0f);
  EXPECT_FALSE(m.IsPlaying(7));
}

TEST(Mixer, WithEveryVoiceBusyTheQuietestOldestYields) {
  const SoundClip clip = Constant(1000, 0.1f);
  Mixer m(kRate, 3);
  m.Apply(Play(clip, 1, 0.3f));
  m.Apply(Play(clip, 2, 0.3f));
  m.Apply(Play(clip, 3, 0.9f));
  m.Apply(Play(clip, 4, 0.5f));  // 1 and 2 are as quiet: the older goes
  EXPECT_FALSE(m.IsPlaying(1));
  EXPECT_TRUE(m.IsPlaying(2) && m.IsPlaying(3) && m.IsPlaying(4));
  // The new sound's 0.1 is below the levels of 2, 3 and 4, yet it still displaces one: the
  // newcomer's own volume does not count.
  m.Apply(Play(clip, 5, 0.1f));  // 2 is the quietest now
  EXPECT_FALSE(m.IsPlaying(2));
  EXPECT_EQ(m.activeVoices(), 3);
}

TEST(Mixer, AGroupAtZeroIsSilentWhileTheOthersPlayOn) {
  const SoundClip clip = Constant(4000, 0.5f);
  Mixer m(kRate);
  // Hard pans keep the groups apart: music is heard on the left alone, effects on the right alone.
  m.Apply(Play(clip, 1, 1, -1, false, SoundGroup::Music));
  m.Apply(Play(clip, 2, 1, 1, false, SoundGroup::Effects));
  MixCommand mute;
  mute.op = MixOp::SetGroup;
  mute.group = SoundGroup::Music;
  mute.volume = 0;
  m.Apply(mute);
  const auto out = Render(m, 1000);
  EXPECT_GT(out[0], 0.0f);  // glides down instead of clicking
  for (std::size_t i = Mixer::kRampFrames; i < 1000; ++i) {
    ASSERT_EQ(out[2 * i], 0.0f) << i;
    ASSERT_FLOAT_EQ(out[2 * i + 1], 0.5f) << i;
  }
}

TEST(NullAudioDevice, CommandsTakeEffectAtTheirFrameHoweverTheClockAdvances) {
  const SoundClip clip = Constant(50, 0.25f, engine::Mixer::kDefaultRate);
  // Steps are absolute frame positions, so {3000} and the list ending in 3000 both render 3000
  // frames, 6000 floats.
  auto run = [&](std::vector<std::uint64_t> steps) {
    engine::NullAudioDevice::Options inline_;
    inline_.threaded = false;
    engine::NullAudioDevice d(inline_);
    d.KeepOutput();
    auto c = Play(clip, 1, 1, -1);
    c.atFrame = 1234;
    d.Push(c);
    for (auto s : steps) d.AdvanceTo(s);
    d.Finish();
    return d.TakeOutput();
  };
  const auto once = run({3000});
  // The stops fall right on the command's frame 1234 and one past it, where splitting the mix
  // could shift the start.
  const auto inSteps = run({1, 735, 1234, 1235, 2000, 3000});
  ASSERT_EQ(once.size(), 6000u);
  EXPECT_EQ(once, inSteps);
  EXPECT_EQ(once[2 * 1233], 0.0f);
  EXPECT_FLOAT_EQ(once[2 * 1234], 0.25f);
  EXPECT_EQ(SoundingFrames(once), 1284u);
}

TEST(NullAudioDevice, MixesOnlyForAFileTheLevelsOrAKeptOutputAndAlwaysKeepsTheLength) {
  const SoundClip clip = Constant(4410, 0.5f, engine::Mixer::kDefaultRate);
  struct Case {
    bool measure, keep, threaded, mixed;
  };
  for (const Case c : {Case{false, false, false, false}, Case{false, false, true, false},
                       Case{true, false, true, true}, Case{false, true, false, true}}) {
    engine::NullAudioDevice::Options o;
    o.measure = c.measure;
    o.threaded = c.threaded;
    engine::NullAudioDevice d(o);
    if (c.keep) d.KeepOutput();
    EXPECT_TRUE(d.Push(Play(clip, 1, 1)));
    // Twice the clip's 4410 frames. The frame count must reach 8820 even when nothing is mixed,
    // whereas the peak then stays 0 rather than about 0.354.
    d.AdvanceTo(8820);
    d.Finish();
    const auto levels = d.levels();
    const std::string at = std::to_string(c.measure) + std::to_string(c.keep) + std::to_string(c.threaded);
    EXPECT_EQ(levels.mixed, c.mixed) << at;
    EXPECT_EQ(levels.frames, 8820u) << at;
    EXPECT_NEAR(levels.peak, c.mixed ? 0.5 * std::sqrt(0.5) : 0, 1e-6) << at;
    EXPECT_EQ(d.TakeOutput().size(), c.keep ? 2 * 8820u : 0u) << at;
  }
}

TEST(Mixer, ASumPastFullScaleIsTurnedDownAndRecoversWhileQuietMixesPassUntouched) {
  // Four voices at 0.4 sum to 1.6: without the limiter the device would clip them.
  const SoundClip loud = Constant(kRate / 10, 0.4f);
  Mixer m(kRate);
  // Centred, the four voices put 4 * 0.4 * 0.7071, about 1.13, on each side, which is still past
  // full scale.
  for (engine::VoiceId id = 1; id <= 4; ++id) m.Apply(Play(loud, id, 1.0f));
  const auto out = Render(m, kRate);  // the burst, then a second of silence
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, engine::Limiter::kCeiling + 1e-6f);
  EXPECT_GT(peak, 0.9f) << "turned down to the ceiling, not to a whisper";

  // Well after the burst the gain is back, so a quiet voice comes out exactly as played.
  const SoundClip quiet = Constant(100, 0.25f);
  m.Apply(Play(quiet, 9, 1.0f));
  const auto after = Render(m, 100);
  EXPECT_FLOAT_EQ(after[0], 0.25f * std::sqrt(0.5f));
}
