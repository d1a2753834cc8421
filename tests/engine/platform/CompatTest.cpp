/*
 * Runs engine::FromCharsByStrtod beside std::from_chars on the same texts and expects the same
 * error code, stopping place and value, then checks that it keeps to the range it is given and
 * that engine::BitCast carries bit patterns over unchanged.
 */
#include "engine/platform/Compat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The browser build parses numbers with strtod; it must take and refuse exactly what
// std::from_chars does, or a data file would read differently there.
TEST(Compat, FromCharsByStrtodAgreesWithTheStandardOnEveryForm) {
  const char* cases[] = {"0",    "-0",   "1.5",  "-2.25", "1e3",   "1E-3",  "6.02e23", ".5",    "5.",
                         "+1",   " 1",   "\t1",  "",      "-",     "abc",   "1x",      "0x10",  "-0x1p3",
                         "1e",   "1e+",  "3.14abc", "inf", "-inf",  "nan",   "1e999",   "-1e999", "12 34"};
  for (const char* text : cases) {
    const std::string s(text);
    const char* end = s.data() + s.size();
    // No case reads as -7, so a call that reports success without storing a number fails the value
    // comparison.
    double expected = -7, got = -7;
    const auto want = std::from_chars(s.data(), end, expected);
    const auto have = engine::FromCharsByStrtod(s.data(), end, got);
    EXPECT_EQ(have.ec, want.ec) << "\"" << s << "\"";
    // Offsets show how much was consumed: "3.14abc" must stop at 4, and "1e+" at 1, before the
    // unfinished exponent.
    EXPECT_EQ(have.ptr - s.data(), want.ptr - s.data()) << "\"" << s << "\"";
    if (want.ec == std::errc() && expected == expected) {  // NaN equals nothing
      EXPECT_EQ(got, expected) << "\"" << s << "\"";
    }
  }
}

TEST(Compat, FromCharsByStrtodReadsOnlyItsRange) {
  const std::string s = "12.5e2";
  double value = 0;
  // The string goes on past the end pointer; reading the "e2" too would give 1250.
  const auto r = engine::FromCharsByStrtod(s.data(), s.data() + 4, value);  // "12.5"
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, s.data() + 4);
  EXPECT_EQ(value, 12.5);
}

TEST(Compat, BitCastKeepsTheBits) {
  EXPECT_EQ(engine::BitCast<std::uint32_t>(1.0f), 0x3f800000u);
  EXPECT_EQ(engine::BitCast<float>(0xbf800000u), -1.0f);
}

}  // namespace
