// Pins how whole games end: seeded games played by the bot must finish in the state hash
// they had when it was last pinned, so that a change of behaviour never goes unnoticed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

// A change that means to alter how games play re-pins these in a commit of its own that
// says why: run `build/dev/app/supermarket --headless --autoplay --seed N --max-seconds 200
// --summary s.json` for each seed (or read this test's failure, which prints every actual
// hash) and replace the seed's line.
struct Golden {
  int seed;
  const char* stateHash;
};
constexpr Golden kGolden[] = {
    {1, "a240ee61c257e1e2"},
    {2, "3622e3365ca54176"},
    {3, "8d6c46eeefabc650"},
};

struct Ending {
  std::string exit;
  std::string stateHash;
};

Ending Play(const fs::path& dir, int seed) {
  const fs::path summary = dir / ("seed" + std::to_string(seed) + ".json");
  const std::string command = "SDL_VIDEODRIVER=offscreen timeout 600 '" + std::string(SUPERMARKET_BINARY) +
                              "' --headless --autoplay --seed " + std::to_string(seed) +
                              " --max-seconds 200 --summary '" + summary.string() + "' > '" +
                              (dir / "output.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"status " + std::to_string(status), "none"};
  std::ifstream in(summary);
  const auto s = nlohmann::json::parse(in, nullptr, false);
  if (s.is_discarded()) return {"unreadable summary", "none"};
  return {s.value("exit", ""), s.value("stateHash", "")};
}

TEST(GoldenGame, SeededGamesEndInTheirPinnedStateHashes) {
  const fs::path dir = fs::temp_directory_path() / ("supermarket_golden_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string actual;
  bool allMatch = true;
  for (const Golden& g : kGolden) {
    const Ending end = Play(dir, g.seed);
    EXPECT_EQ(end.exit, "autoplay-finished") << "seed " << g.seed;
    allMatch = allMatch && end.stateHash == g.stateHash;
    actual += "    {" + std::to_string(g.seed) + ", \"" + end.stateHash + "\"},\n";
  }
  EXPECT_TRUE(allMatch) << "the games ended elsewhere; their hashes now:\n" << actual;
  fs::remove_all(dir);
}

}  // namespace
