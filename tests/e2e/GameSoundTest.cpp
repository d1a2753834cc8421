// A whole game's sound, played by the real executable's bot and written with --audio-out:
// what was heard, how long the mix lasts, and where it is silent.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

// The 16-bit stereo samples after the 44-byte header our writer puts down.
std::vector<std::int16_t> ReadMix(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::size_t>(in.tellg());
  std::vector<std::int16_t> samples(size > 44 ? (size - 44) / 2 : 0);
  in.seekg(44);
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
  return samples;
}

double Rms(const std::vector<std::int16_t>& s, double from, double to) {
  const auto a = static_cast<std::size_t>(from * kRate) * 2, b = std::min(s.size(), static_cast<std::size_t>(to * kRate) * 2);
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) / 32768 : 0;
}

TEST(GameSound, AWholeGameIsHeardInEveryPhaseForItsOwnLengthAndNotWhileTheSwitchesAreOff) {
  const fs::path dir = fs::temp_directory_path() / ("supermarket_sound_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string command = "SDL_VIDEODRIVER=offscreen timeout 600 '" + std::string(SUPERMARKET_BINARY) +
                              "' --headless --autoplay-settings --autoplay --seed 1 --audio-out '" +
                              (dir / "a.wav").string() + "' --summary '" + (dir / "s.json").string() + "' > '" +
                              (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(dir / "s.json");
  const auto s = nlohmann::json::parse(in);
  const auto mix = ReadMix(dir / "a.wav");
  fs::remove_all(dir);

  const auto& cues = s["audio"]["cues"];
  for (const char* name : {"goods_land", "score_popup", "countdown_tick", "time_up", "camera_move", "list_pick",
                           "truck_drop", "truck_engine", "truck_horn", "end_panel", "button_click"})
    EXPECT_GT(cues.value(name, 0), 0) << name;
  EXPECT_EQ(cues.value("countdown_tick", 0), 6) << "one tick a second below 5.5 s";

  const double seconds = s["gameSeconds"];  // no pause in this run: scaled time is the clock's
  EXPECT_NEAR(static_cast<double>(mix.size() / 2) / kRate, seconds, 1.0 / 60);

  double playing = 0, transport = 0, end = 0;
  for (const auto& c : s["states"]) {
    if (c["state"] == "GamePlaying") playing = c["time"];
    if (c["state"] == "GameTransport") transport = c["time"];
    if (c["state"] == "GameEnd") end = c["time"];
  }
  ASSERT_GT(playing, 1.0) << "the settings tour comes first";
  ASSERT_GT(end, transport);
  // The tour turns both switches off, walks the pages, and turns them on again: a stretch
  // of exact silence inside it, sound before and after.
  double silentFrom = -1, silentTo = -1;
  for (double t = 0; t < playing; t += 0.05)
    if (Rms(mix, t, t + 0.05) == 0) {
      if (silentFrom < 0) silentFrom = t;
      silentTo = t + 0.05;
    }
  EXPECT_GT(silentTo - silentFrom, 1.0);
  EXPECT_GT(Rms(mix, 0, silentFrom), 0.001);
  EXPECT_GT(Rms(mix, playing, transport), 0.01) << "shopping";
  EXPECT_GT(Rms(mix, transport, end), 0.01) << "loading";
  EXPECT_GT(Rms(mix, end, seconds), 0.01) << "the end";
  EXPECT_LT(s["audio"]["peak"].get<double>(), 1.0) << "the mix never clips";
}

}  // namespace
