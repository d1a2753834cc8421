/*
 * ParseWav turns a whole file in memory into a float clip: it walks the chunks first, noting the
 * format and where the samples lie, then checks the format and converts. WavWriter goes the other
 * way as a stream: Open reserves room for the header, Write appends 16-bit frames and counts their
 * bytes, and Close goes back to fill in the header from that count. The labels of the sound groups
 * are here as well.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

const char* ToString(SoundGroup group) {
  switch (group) {
    case SoundGroup::Effects: return "effects";
    case SoundGroup::Music: return "music";
    case SoundGroup::Ui: return "ui";
  }
  return "?";
}

namespace {

constexpr std::size_t kMaxWavBytes = 64u << 20;  // longer than any sound of ours by far

std::uint32_t U32(const std::uint8_t* p) {
  // Each byte is widened before the shift, since a byte of 128 or more shifted by 24 would
  // overflow a signed int. The hex bytes 44 AC 00 00 give 44100.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

struct Format {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

}  // namespace

WavResult ParseWav(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  WavResult out;
  auto fail = [&](const std::string& why) {
    out.error = "sound " + name + ": " + why;
    return out;
  };
  if (bytes.size() > kMaxWavBytes) return fail("file too large");
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");
  std::optional<Format> format;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  // Format and data may come in either order, and unknown chunks are stepped over; if one of the
  // two is repeated, the last counts.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = U32(bytes.data() + at + 4);
    const std::uint8_t* body = bytes.data() + at + 8;
    const std::size_t left = bytes.size() - at - 8;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (size < 16 || size > left) return fail("broken format chunk");
      if (U16(body) != 1) return fail("only PCM samples are read (format tag " + std::to_string(U16(body)) + ")");
      // A rate too large for int ends up negative here and fails the range check below.
      format = Format{U16(body + 2), static_cast<int>(U32(body + 4)), U16(body + 14)};
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      data = body;
      dataSize = std::min<std::size_t>(size, left);  // a truncated file keeps what it has
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  if (!format) return fail("no format chunk");
  if (format->channels < 1 || format->channels > 2) return fail("only mono or stereo is read");
  if (format->rate < 4000 || format->rate > 192000) return fail("sample rate out of range");
  if (format->bits != 8 && format->bits != 16) return fail("only 8- or 16-bit samples are read");
  if (!data) return fail("no sample data");
  SoundClip clip;
  clip.name = name;
  clip.sampleRate = format->rate;
  clip.channels = format->channels;
  const std::size_t width = static_cast<std::size_t>(format->bits / 8);
  // Whole frames only: 10 bytes of 16-bit stereo are 5 samples, rounded down to 2 frames, so 4
  // samples.
  const std::size_t count = dataSize / width / static_cast<std::size_t>(clip.channels) * static_cast<std::size_t>(clip.channels);
  if (count == 0) return fail("no samples");
  clip.samples.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // 8-bit samples are unsigned around 128 (0 gives -1, 128 gives 0), 16-bit ones are signed
    // (-32768 gives -1). Both stay just under 1 at the top.
    if (width == 1)
      clip.samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
    else
      clip.samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(data + 2 * i))) / 32768.0f;
  }
  out.clip = std::move(clip);
  return out;
}

bool WavWriter::Open(const std::string& path, int sampleRate) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  sampleRate_ = sampleRate;
  dataBytes_ = 0;
  std::uint8_t header[44] = {};
  std::fwrite(header, 1, sizeof header, file_);  // filled in on Close
  return true;
}

void WavWriter::Write(const float* stereo, std::size_t frames) {
  if (!file_) return;
  buffer_.resize(frames * 2);
  // Both signs scale alike: -1 becomes -32767 and 1 becomes 32767, while 0.5 is 16383.5 and rounds
  // to 16384.
  for (std::size_t i = 0; i < frames * 2; ++i)
    buffer_[i] = static_cast<std::int16_t>(std::lround(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
  std::fwrite(buffer_.data(), sizeof(std::int16_t), buffer_.size(), file_);
  dataBytes_ += static_cast<std::uint32_t>(buffer_.size() * sizeof(std::int16_t));
}

void WavWriter::Close() {
  if (!file_) return;
  std::uint8_t h[44];
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out the file's first 8 bytes: 44 - 8 = 36, plus the samples. 1000 frames
  // are 4000 bytes, so 4036 here.
  PutU32(h + 4, 36 + dataBytes_);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutU32(h + 16, 16);
  PutU16(h + 20, 1);
  PutU16(h + 22, 2);
  PutU32(h + 24, static_cast<std::uint32_t>(sampleRate_));
  PutU32(h + 28, static_cast<std::uint32_t>(sampleRate_) * 4);
  PutU16(h + 32, 4);
  PutU16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  PutU32(h + 40, dataBytes_);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, file_);
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace engine
