// The font check against the system's CJK collection and the damaged forms of it that
// used to crash the rasteriser.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/render/FontCheck.h"

using testing::HasSubstr;

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kFace = 2;

// A file that can't be opened yields an empty vector, which the test takes as a font that isn't
// installed and skips.
std::vector<std::uint8_t> ReadFont() {
  std::ifstream in(kFont, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Font files store numbers with the high byte first: 00 01 00 02 reads as 65538. The bytes are
// widened before the shift so that a high byte of 0x80 or more never lands in the sign bit of an
// int.
std::uint32_t U32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return std::uint32_t{d[at]} << 24 | std::uint32_t{d[at + 1]} << 16 | std::uint32_t{d[at + 2]} << 8 | d[at + 3];
}

void PutU32(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) d[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// The table record of `tag` in the face's directory.
std::size_t Record(const std::vector<std::uint8_t>& d, const char* tag) {
  // The collection's header takes 12 bytes and is followed by one 4-byte offset per face, so the
  // offset of face 2 is read at byte 20.
  const std::size_t face = U32(d, 12 + 4 * kFace);
  const std::size_t tables = std::size_t{d[face + 4]} << 8 | d[face + 5];
  for (std::size_t i = 0; i < tables; ++i)
    if (std::string(d.begin() + face + 12 + 16 * i, d.begin() + face + 16 + 16 * i) == tag) return face + 12 + 16 * i;
  // Zero can stand for a missing tag because no record starts inside the collection's header.
  return 0;
}

}  // namespace

TEST(FontCheck, TheSystemFontPassesAndItsDamagedFormsAreRefusedWithAReason) {
  const auto font = ReadFont();
  if (font.empty()) GTEST_SKIP() << kFont << " is not installed";
  EXPECT_EQ(engine::CheckFont(font.data(), font.size(), kFace), "");

  std::vector<std::uint8_t> random(font.size());
  // The fixed seed produces the same bytes on every run, so a failure can be repeated.
  std::mt19937 bits(7);
  for (auto& b : random) b = static_cast<std::uint8_t>(bits());
  std::vector<std::uint8_t> pastEnd = font;
  // A record holds the tag, a checksum, the offset at byte 8 and the length at byte 12. This
  // offset lies beyond the last byte whatever the length says.
  PutU32(pastEnd, Record(pastEnd, "cmap") + 8, static_cast<std::uint32_t>(font.size()) + 16);
  std::vector<std::uint8_t> longTable = font;
  // Added to the table's offset in 32 bits this length would wrap round: 0x100 + 0xfffffff0 gives
  // 0xf0, which looks as if it fitted.
  PutU32(longTable, Record(longTable, "hmtx") + 12, 0xfffffff0u);
  std::vector<std::uint8_t> shortHead = font;
  // Twenty bytes still lie within the file, so this case is about the size of the header itself
  // and not about its place.
  PutU32(shortHead, Record(shortHead, "head") + 12, 20);
  std::vector<std::uint8_t> noFace = font;
  // Two faces have the indices 0 and 1, which leaves out kFace.
  PutU32(noFace, 8, 2);  // the collection claims two faces

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "too short"},
      {"cut to 100 bytes", {font.begin(), font.begin() + 100}, "table directory lies past the end"},
      {"cut to 1 MB", {font.begin(), font.begin() + 1048576}, "lies past the end of the file"},
      {"random bytes", random, "not a TrueType or OpenType font"},
      {"a table offset past the end", pastEnd, "table cmap lies past the end"},
      {"a table longer than the file", longTable, "table hmtx lies past the end"},
      {"a font header cut short", shortHead, "font header is damaged"},
      {"the face missing from the collection", noFace, "does not hold face 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(engine::CheckFont(c.bytes.data(), c.bytes.size(), kFace), HasSubstr(c.reason));
  }
}
