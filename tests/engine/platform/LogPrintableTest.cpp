/*
 * Checks that Log::Printable keeps readable UTF-8 as it is, turns control characters, direction
 * marks and broken bytes into visible escapes, and shortens long text without splitting a
 * character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

TEST(LogPrintable, KeepsTextAndEscapesWhatWouldBreakTheLine) {
  struct Case {
    std::string text;
    std::string printed;
  };
  const std::vector<Case> cases = {
      {"goods/icons/Cola.png", "goods/icons/Cola.png"},
      {"高几个格子 é", "高几个格子 é"},
      {"a\nb\rc\td", "a\\x0ab\\x0dc\\x09d"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
      {"a\xC2\x85" "b\xC2\x9B" "c", "a\\u0085b\\u009bc"},             // C1 controls: NEL, CSI
      {"a\xE2\x80\xA8" "b\xE2\x80\xAE" "c", "a\\u2028b\\u202ec"},     // line separator, right-to-left override
      {"a\xFF" "b\xC3" "c\xE4\xB8", "a\\xffb\\xc3c\\xe4\\xb8"},        // not UTF-8
      {"\xC0\xAF\xED\xA0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},          // overlong, surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(Log::Printable(c.text), c.printed) << c.printed;
}

TEST(LogPrintable, CutsAtACharacterBoundary) {
  EXPECT_EQ(Log::Printable("abcdef", 4), "abcd...");
  EXPECT_EQ(Log::Printable("abcd", 4), "abcd");
  EXPECT_EQ(Log::Printable("ab中", 4), "ab...");  // the 3-byte character would not fit whole
  EXPECT_EQ(Log::Printable("ab中", 5), "ab中");
  // The limit counts bytes of the input, not of the output: three newlines print as twelve
  // characters.
  EXPECT_EQ(Log::Printable(std::string(1000, '\n'), 3), "\\x0a\\x0a\\x0a...");
}

}  // namespace
}  // namespace engine
