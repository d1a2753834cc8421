#pragma once
// Reading and writing RIFF WAVE files of 8- or 16-bit PCM, mono or stereo.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

struct WavResult {
  std::optional<SoundClip> clip;
  std::string error;  // one line; empty when the clip was read
};

// `bytes` is the whole file; `name` only labels the error.
WavResult ParseWav(const std::vector<std::uint8_t>& bytes, const std::string& name);

// Streams 16-bit stereo frames to a file; the sizes in the header are written on Close.
class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool Open(const std::string& path, int sampleRate);
  // Interleaved stereo floats, clamped to -1..1.
  void Write(const float* stereo, std::size_t frames);
  void Close();
  bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::uint32_t dataBytes_ = 0;
  int sampleRate_ = 44100;
  std::vector<std::int16_t> buffer_;
};

}  // namespace engine
