#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GlyphSet.h"

using engine::GlyphSet;

TEST(GlyphSet, ReportsNewCharactersOnlyOnce) {
  GlyphSet glyphs;
  EXPECT_FALSE(glyphs.AddText("Score 15"));  // ASCII is always there
  EXPECT_TRUE(glyphs.AddText("加载图片失败"));
  EXPECT_TRUE(glyphs.Contains(U'载'));
  EXPECT_FALSE(glyphs.AddText("图片"));
  EXPECT_FALSE(glyphs.AddText("line\nbreak"));  // control characters are not glyphs
}

TEST(GlyphSet, DecodesUtf8AndReplacesMalformedSequences) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  } cases[] = {
      {"a", {U'a'}},
      {"\xC3\xA9", {0xE9}},                 // two bytes
      {"\xE6\x89\x8B", {0x624B}},           // three bytes: 手
      {"\xF0\x9F\x98\x80", {0x1F600}},      // four bytes
      {"\xFF" "a", {0xFFFD, U'a'}},         // invalid lead byte
      {"\xE6\x89", {0xFFFD}},               // cut short at the end
      {"\xE6" "a", {0xFFFD, U'a'}},         // continuation missing
      {"\xC0\xAF", {0xFFFD}},               // overlong form of '/'
      {"\xED\xA0\x80", {0xFFFD}},           // a surrogate half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < c.text.size();) out.push_back(GlyphSet::Decode(c.text, pos));
    EXPECT_EQ(out, c.expected);
  }
}

TEST(GlyphSet, RangesMergeNeighboursAndLeaveOutCharactersBeyondSixteenBits) {
  GlyphSet glyphs;
  glyphs.AddText("手推车\xF0\x9F\x98\x80");
  auto ranges = glyphs.Ranges();
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.back(), 0);
  EXPECT_EQ(ranges[0], 0x20);  // printable ASCII in one run
  EXPECT_EQ(ranges[1], 0x7E);
  std::size_t covered = 0;
  for (std::size_t i = 0; i + 1 < ranges.size(); i += 2) {
    EXPECT_LE(ranges[i], ranges[i + 1]);
    covered += ranges[i + 1] - ranges[i] + 1;
  }
  EXPECT_EQ(covered, 95u + 3u + 1u);  // ASCII, three characters, U+FFFD; not the emoji
}
