#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/RepeatedLine.h"

namespace {

std::vector<std::string> Texts(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.Lines()) out.push_back(line.text);
  return out;
}

}  // namespace

// A line written every frame (60 a second): the first is written, then one count a second
// and one when the text changes.
TEST(RepeatedLine, RepeatsAreCountedAndWrittenOnceASecondOrWhenTheTextChanges) {
  engine::LogCapture log;
  engine::RepeatedLine line;
  for (int frame = 0; frame < 150; ++frame) line.Write(engine::LogLevel::Info, "state: no", frame / 60.0);
  line.Write(engine::LogLevel::Info, "state: yes", 2.5);
  line.Write(engine::LogLevel::Info, "state: yes", 2.6);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"state: no", "state: no (60 more times)", "state: no (60 more times)",
                                                  "state: no (29 more times)", "state: yes"}));
  line.Flush();
  EXPECT_EQ(Texts(log).back(), "state: yes (1 more time)");
}
