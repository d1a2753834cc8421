// The option table: every row parses, its range is its error, and --help lists every row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run/AppOptions.h"
#include "app/run/OptionTable.h"

using testing::HasSubstr;

namespace {

AppOptions::Parsed Parse(std::vector<std::string> args) { return AppOptions::Parse(args); }

}  // namespace

TEST(OptionTable, ValuesAtTheEdgesOfTheirRangesAreTakenAndJustOutsideRefused) {
  // Limits are tested from both sides: 10 is taken for --fps and 9.99 refused, 4294967295 is taken
  // for --seed and 4294967296 refused. The last case holds two options that parse alone but may
  // not be used together.
  struct Case {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
  } cases[] = {
      {{"--fps", "10"}, ""},
      {{"--fps", "1000"}, ""},
      {{"--fps", "9.99"}, "--fps needs a number from 10 to 1000"},
      {{"--fps", "2"}, "--fps needs a number from 10 to 1000"},
      {{"--fps", "nan"}, "--fps"},
      {{"--seed", "4294967295"}, ""},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
      {{"--seed", "-1"}, "--seed"},
      {{"--autoplay-restart", "10000"}, ""},
      {{"--autoplay-restart", "0"}, "--autoplay-restart needs a number of games from 1 to 10000"},
      {{"--screenshot-every", "0.05"}, ""},
      {{"--screenshot-every", "0.04"}, "--screenshot-every needs a number of seconds, 0.05 or more"},
      {{"--max-seconds", "0"}, ""},
      {{"--scene", "props"}, ""},
      {{"--scene", "garden"}, "--scene takes store or props"},
      {{"--summary"}, "--summary needs a path"},
      {{"--real-name", "maybe"}, "--real-name takes verified, unverified or fail"},
      {{"--replay", "r.txt", "--autoplay"}, "--replay plays the recorded input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const auto parsed = Parse(c.args);
    // An accepted line must leave the error exactly empty. A refused one needs just the given part
    // in its error, so for "nan" and "-1" it is enough that the option is named.
    if (*c.error) {
      EXPECT_THAT(parsed.error, HasSubstr(c.error));
    } else {
      EXPECT_EQ(parsed.error, "");
    }
  }
  // The bare --headless stands between options with values, which shows that it does not swallow
  // the word after it.
  const auto o = Parse({"--fps", "30", "--seed", "7", "--headless", "--scene", "props", "--record", "r.txt"}).options;
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "props");
  EXPECT_EQ(o.recordPath, "r.txt");
}

// Outside text reaches the terminal escaped and cut, however long or strange it is.
TEST(OptionTable, EchoedOptionsAreEscapedAndCut) {
  const std::string huge(100000, 'x');
  // Three ways for outside text to get into an error: an unknown name that is far too long, a name
  // with control characters, and a known name whose value is bad.
  for (const std::string& bad : {"--" + huge, std::string("--\x1b[31mred\nline"), std::string("--real-name")}) {
    SCOPED_TRACE(bad.substr(0, 20));
    std::vector<std::string> args = {bad};
    // Gives the known option a value that is both hostile to a terminal and 100000 characters too
    // long; without it the echoed value would not be tested.
    if (bad == "--real-name") args.push_back("\x1b]0;title\a" + huge);
    const auto error = AppOptions::Parse(args).error;
    // The input is over 100000 characters, so a length below 300 proves that it was cut.
    EXPECT_LT(error.size(), 300u);
    EXPECT_EQ(error.find('\x1b'), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(OptionTable, HelpListsEveryRowWithItsValueAndHelp) {
  const std::string usage = AppOptions::Usage();
  for (const auto& row : OptionTable()) {
    SCOPED_TRACE(row.name);
    // Two spaces start a row. The value follows after one space, and a row without a value must
    // not ask for that space.
    EXPECT_THAT(usage, HasSubstr("  " + row.name + (row.value.empty() ? "" : " " + row.value)));
    // Compares the first line of the help text, as later lines may be indented in the output. With
    // no newline, find gives npos and substr takes the whole text.
    EXPECT_THAT(usage, HasSubstr(row.help.substr(0, row.help.find('\n'))));
  }
}
