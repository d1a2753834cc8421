#pragma once
// A sound held in memory: 16-bit PCM samples turned into floats, interleaved by channel.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;  // 1 or 2
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

enum class SoundGroup : std::uint8_t { Effects, Music, Ui };
inline constexpr int kSoundGroupCount = 3;
const char* ToString(SoundGroup group);

}  // namespace engine
