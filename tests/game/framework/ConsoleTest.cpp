/*
 * Checks that Console turns values of many types into text and logs each as one line at the level
 * of the method called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "game/framework/Console.h"
#include "game/shopping/GoodItemType.h"

using Velmora::Orvel::Scripts::Console;

namespace {
// Its only text form is the stream operator below, which has to stay in the same namespace as the
// type to be found from Console.
struct Crate {
  int id;
};
std::ostream& operator<<(std::ostream& os, const Crate& c) { return os << "Crate#" << c.id; }
}  // namespace

TEST(Console, LogsTheTextFormOfAnyValueUnchangedAtItsLevel) {
  engine::LogCapture log;
  Console::Log(42);
  Console::Log(std::string("购物车满了"));
  Console::Log(1.5f);
  Console::Log('A');
  Console::LogWarning(Velmora::common::GoodItemType::Cola);
  Console::LogWarning(true);
  Console::LogError(nullptr);
  Console::LogError(static_cast<const char*>(nullptr));
  Console::LogError(Crate{7});
  Console::LogError(std::make_shared<Crate>(Crate{8}));
  Console::Log("");  // an empty message still logs

  using engine::LogLevel;
  // Listed in the order of the calls above. Booleans come out as "True", both kinds of null as
  // "Null", and a shared pointer as the text of its object, not as an address.
  const std::vector<std::pair<LogLevel, std::string>> expected = {
      {LogLevel::Info, "42"},          {LogLevel::Info, "购物车满了"}, {LogLevel::Info, "1.5"},
      {LogLevel::Info, "A"},           {LogLevel::Warning, "Cola"},    {LogLevel::Warning, "True"},
      {LogLevel::Error, "Null"},       {LogLevel::Error, "Null"},      {LogLevel::Error, "Crate#7"},
      {LogLevel::Error, "Crate#8"},    {LogLevel::Info, ""}};
  const auto lines = log.Lines();
  // Must stop the test, as the loop indexes both lists together.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].level, expected[i].first) << i;
    EXPECT_EQ(lines[i].text, expected[i].second) << i;
  }
}
