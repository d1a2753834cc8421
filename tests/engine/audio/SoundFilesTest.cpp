/*
 * Takes sounds from files on disk to mixed output, through a World stepped at 60 frames a second.
 * The fixture writes its own assets folder before a test and points the global Resources root at
 * it, so sources name clips by file name without path or extension. Tests configure the
 * AudioSystem service before playing, then advance time with World::Step, which also moves the mix
 * forward. Results come back as cue counts and levels, as raw samples from the timed device, or as
 * a finished WAV file that is parsed again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace fs = std::filesystem;

namespace {

engine::AudioSystem::Options Inline() {
  engine::AudioSystem::Options o;
  o.threaded = false;
  return o;
}

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// An assets folder of its own with a good, a truncated and a foreign sound.
class SoundFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("sound-files-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "sounds");
    const float tone[] = {0.5f, -0.5f, 0.25f, -0.25f};  // two stereo frames
    {
      // The block ends the writer's life before the file is read back below.
      engine::WavWriter w;
      ASSERT_TRUE(w.Open((root_ / "sounds/good.wav").string(), 22050));
      w.Write(tone, 2);
    }
    auto bytes = ReadAll(root_ / "sounds/good.wav");
    // The cut at 30 bytes falls inside the format chunk: 12 bytes of RIFF header, 8 of chunk
    // header and 10 of its body.
    std::ofstream(root_ / "sounds/cut.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 30);
    std::ofstream(root_ / "sounds/text.wav") << "not a sound at all";
    engine::Resources::SetRoot(root_);
  }
  void TearDown() override {
    // The root is global, so it is reset before the folder it names disappears and does not carry
    // over into later tests.
    engine::Resources::SetRoot({});
    fs::remove_all(root_);
  }
  fs::path root_;
};

}  // namespace

TEST_F(SoundFiles, AWrittenFileReadsBackAsItsSamples) {
  auto wav = engine::ParseWav(ReadAll(root_ / "sounds/good.wav"), "good");
  ASSERT_TRUE(wav.clip) << wav.error;
  EXPECT_EQ(wav.clip->sampleRate, 22050);
  EXPECT_EQ(wav.clip->channels, 2);
  ASSERT_EQ(wav.clip->frames(), 2u);
  EXPECT_NEAR(wav.clip->samples[0], 0.5f, 1e-4);
  EXPECT_NEAR(wav.clip->samples[3], -0.25f, 1e-4);
}

TEST_F(SoundFiles, AMissingOrBrokenFileIsOneErrorLineAndTheGameGoesOnSilently) {
  engine::World world;
  auto& audio = world.Service<engine::AudioSystem>();
  audio.Configure(Inline());
  struct Case {
    const char* name;
    const char* says;
  };
  for (const Case c : {Case{"nowhere", "sound nowhere: missing file sounds/nowhere.wav"},
                       Case{"cut", "sound cut: broken format chunk"}, Case{"text", "sound text: not a RIFF WAVE file"}}) {
    // A capture per case, so the count of one line below covers this sound's messages and not the
    // earlier ones.
    engine::LogCapture log;
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->clip = c.name;
    source->Play();
    source->Play();  // said once only
    world.Step(1.0 / 60);
    EXPECT_EQ(log.Count(c.says), 1) << c.name;
    EXPECT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_FALSE(source->isPlaying());
  }
  EXPECT_TRUE(audio.cues().empty());
  EXPECT_NE(audio.Clip("good"), nullptr);
}

TEST_F(SoundFiles, TheGameTimedMixLastsTheClocksTimeAndCountsItsCues) {
  const auto out = root_ / "mix.wav";
  {
    engine::World world;
    auto& audio = world.Service<engine::AudioSystem>();
    engine::AudioSystem::Options options;
    options.wavPath = out.string();
    ASSERT_TRUE(audio.Configure(options));
    auto* source = world.CreateObject("speaker")->AddComponent<engine::AudioSource>();
    source->clip = "good";
    source->loop = true;
    source->Play();
    // The cue count of 2 is one Play and one PlayOneShot: the loop's repeats of its two-frame clip
    // add nothing.
    source->PlayOneShot("good");
    // A step of 1/60 s is 735 frames, so 90 steps make 66150.
    for (int i = 0; i < 90; ++i) world.Step(1.0 / 60);
    const auto levels = audio.Finish();
    EXPECT_EQ(audio.cues().at("good"), 2);
    EXPECT_EQ(levels.frames, 66150u);  // 1.5 s at 44.1 kHz
    EXPECT_GT(levels.rms, 0.1);
    EXPECT_LE(levels.peak, 1.0);
  }
  auto wav = engine::ParseWav(ReadAll(out), "mix");
  ASSERT_TRUE(wav.clip) << wav.error;
  EXPECT_EQ(wav.clip->frames(), 66150u);
}

TEST(AudioPlacement, ASourceIsPannedTowardItsSideAndFadesWithDistance) {
  engine::World world;
  auto& audio = world.Service<engine::AudioSystem>();
  audio.Configure(Inline());
  EXPECT_FLOAT_EQ(audio.Place({30, 0, 0}, 5, 50).gain, 1.0f);  // nobody listening: as it is
  world.CreateObject("ears")->AddComponent<engine::AudioListener>();
  struct Case {
    engine::Vec3 at;
    float gain, pan;
  };
  // Gain falls linearly from minimum 0 to maximum 20: 1 - 3/20 = 0.85 and 1 - 10/20 = 0.5, then 0
  // beyond the maximum. Pan reaches 0.8, not 1, for a source straight to the side.
  for (const Case& c : {Case{{0, 0, 3}, 0.85f, 0}, Case{{10, 0, 0}, 0.5f, 0.8f}, Case{{-10, 0, 0}, 0.5f, -0.8f},
                       Case{{0, 0, 80}, 0, 0}}) {
    const auto p = audio.Place(c.at, 0, 20);
    EXPECT_NEAR(p.gain, c.gain, 1e-5) << c.at.x << " " << c.at.z;
    EXPECT_NEAR(p.pan, c.pan, 1e-5) << c.at.x << " " << c.at.z;
  }
}

TEST_F(SoundFiles, ALoopedSpatialSourceFollowsItsObjectAndStopsWithIt) {
  engine::World world;
  auto& audio = world.Service<engine::AudioSystem>();
  audio.Configure(Inline());
  audio.timedDevice()->KeepOutput();
  world.CreateObject("ears")->AddComponent<engine::AudioListener>();
  auto* speaker = world.CreateObject("speaker");
  speaker->transform().SetPosition({10, 0, 0});
  auto* source = speaker->AddComponent<engine::AudioSource>();
  source->clip = "good";
  source->loop = true;
  source->spatial = true;
  source->minDistance = 0;
  source->maxDistance = 40;
  source->Play();
  auto loudness = [&](int frames) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    double left = 0, right = 0;
    const auto out = audio.timedDevice()->TakeOutput();
    // The start index equals the number of frames, so it lands on a left sample when that number
    // is even: 20 steps give 14700.
    for (std::size_t i = out.size() / 2; i + 1 < out.size(); i += 2) {  // the settled half
      left += std::abs(out[i]);
      right += std::abs(out[i + 1]);
    }
    return std::pair{left, right};
  };
  const auto [l1, r1] = loudness(20);
  EXPECT_GT(r1, 2 * l1) << "heard from the right";
  speaker->transform().SetPosition({-10, 0, 0});
  const auto [l2, r2] = loudness(20);
  EXPECT_GT(l2, 2 * r2) << "followed to the left";
  EXPECT_TRUE(source->isPlaying());
  speaker->SetActive(false);
  // These steps render and take the voice's fade-out, so the measurement after them begins in
  // silence.
  loudness(5);
  const auto [l3, r3] = loudness(20);
  EXPECT_EQ(l3 + r3, 0.0) << "a looped voice ends with its object";
  EXPECT_FALSE(source->isPlaying());
}
