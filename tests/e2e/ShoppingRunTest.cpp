// The bot's shopping in whole headless games: what its cart holds when time is up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

// Plays one game in a child process and hands back the JSON summary it wrote. A bad exit is
// recorded with EXPECT, since ASSERT cannot be used in a function that returns a value; the caller
// then decides whether the summary is usable.
nlohmann::json PlaySeed(int seed) {
  const fs::path summary = fs::temp_directory_path() / ("supermarket_shop_" + std::to_string(::getpid()) + "_" +
                                                         std::to_string(seed) + ".json");
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + SUPERMARKET_BINARY +
                              "' --headless --autoplay --max-seconds 70 --seed " + std::to_string(seed) +
                              " --summary '" + summary.string() + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(summary);
  // With exceptions off, a missing, empty or broken file gives a discarded value, which fails the
  // caller's is_object check instead of throwing.
  nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
  fs::remove(summary);
  return s;
}

TEST(ShoppingRun, TheBotFillsItsCartFromManyShelvesAndTheTowerHolds) {
  for (const int seed : {1, 2}) {
    SCOPED_TRACE(seed);
    const auto s = PlaySeed(seed);
    ASSERT_TRUE(s.is_object());
    const auto& cart = s["cart"];
    ASSERT_FALSE(cart["goods"].is_null()) << "the cart was never gathered";
    EXPECT_GE(cart["goods"].get<int>(), 50);
    EXPECT_GE(cart["shelves"].get<int>(), 5);
    // Five layers are the least there can be: a topLevel of 0 expects 5 and one of 3 expects 8.
    EXPECT_EQ(cart["layers"].get<int>(), std::max(5, cart["topLevel"].get<int>() + 5));
    EXPECT_LE(cart["maxSpread"].get<double>(), 4.0);
    int counted = 0;
    // The counts per kind must add up to the total, so no item is lost or counted twice between
    // the two figures.
    for (const auto& [kind, count] : cart["kinds"].items()) counted += count.get<int>();
    EXPECT_EQ(counted, cart["goods"].get<int>());
    EXPECT_GT(cart["score"].get<int>(), cart["goods"].get<int>());  // every kind scores more than 1
  }
}

}  // namespace
