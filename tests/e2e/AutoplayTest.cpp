// Runs the game binary as a player would start it and reads what it leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string FrameFile(std::uint64_t frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
  return name;
}

struct RunResult {
  int exitCode = -1;
  std::string output;
};

class E2E : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("supermarket_e2e_" + std::to_string(::getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The arguments are fixed by the tests; only paths under our own folder go in. A run
  // that draws keeps the leak checker quiet: the GL driver holds on to memory on purpose.
  RunResult Play(const std::string& args, bool draws = false) {
    const auto out = dir / "output.txt";
    std::string env = "SDL_VIDEODRIVER=offscreen ";
    if (draws) env += "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";
    const std::string command =
        env + "'" + SUPERMARKET_BINARY + "' " + args + " > '" + out.string() + "' 2>&1";
    RunResult run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
  }
  nlohmann::json Summary() {
    std::ifstream in(dir / "s.json");
    return nlohmann::json::parse(in);
  }
  std::string Path(const char* name) { return "'" + (dir / name).string() + "'"; }

  fs::path dir;
};

TEST_F(E2E, AutoplayedGameCountsDownAndMovesToTheTransportPanel) {
  const auto run = Play("--headless --autoplay --max-seconds 70 --summary " + Path("s.json"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto s = Summary();
  std::vector<std::string> states;
  for (const auto& c : s["states"]) states.push_back(c["state"]);
  ASSERT_THAT(states, ElementsAre("GameStart", "GamePlaying", "GameTransport"));
  const double playing = s["states"][1]["time"], transport = s["states"][2]["time"];
  EXPECT_LT(playing, 2.0);  // the bot taps the start button right away
  // 60 s of countdown, the step below zero, and the 1.5 s camera move
  EXPECT_NEAR(transport - playing, 61.5, 0.2);
  EXPECT_THAT(s["panelsAtExit"].get<std::vector<std::string>>(), ElementsAre("Transport"));
  EXPECT_EQ(s["frames"], 4200);
  EXPECT_NEAR(s["gameSeconds"].get<double>(), 70.0, 1e-6);
  EXPECT_TRUE(s["score"].is_null());
  EXPECT_EQ(s["exit"], "max-seconds");
  // The computer shoppers shopped along their routes and kept to the floor.
  ASSERT_GE(s["ai"].size(), 4u);
  for (const auto& a : s["ai"]) {
    SCOPED_TRACE(a.dump());
    EXPECT_GE(a["groups"].get<int>(), 2);
    EXPECT_GE(a["goods"].get<int>(), 5);
    EXPECT_LE(a["stuckSeconds"].get<double>(), 3.0);
    EXPECT_GT(a["lowestY"].get<double>(), -0.1);
    EXPECT_EQ(a["insideSolidSeconds"].get<double>(), 0.0);
  }
}

TEST_F(E2E, HeadlessScreenshotsAreTakenAtEachChangeNamedByFrame) {
  const auto run = Play("--headless --autoplay --fps 30 --max-seconds 1 --seed 7 --screenshots " + Path("shots") +
                        " --summary " + Path("s.json"),
                        true);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(dir / "shots")) {
    names.push_back(f.path().filename().string());
    std::ifstream png(f.path(), std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << f.path();
  }
  std::sort(names.begin(), names.end());
  // before the first frame; start screen and joystick shown; the game started
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "frame_000000.png");
  EXPECT_EQ(names[1], "frame_000001.png");
  const auto s = Summary();
  EXPECT_EQ(s["seed"], 7);
  EXPECT_EQ(s["frames"], 30);
  const std::uint64_t started = s["states"][1]["frame"];
  EXPECT_TRUE(fs::exists(dir / "shots" / FrameFile(started)));
}

TEST_F(E2E, BadCommandLinesEndWithAnErrorAndNoGame) {
  // A plain file where a folder would have to be: no log can be made under it.
  std::ofstream(dir / "file").put('x');
  const std::string underFile = Path("file") + "/x.log";
  const std::string kitLog = "--headless --max-seconds 1 --kit-log " + underFile;
  const std::string gameLog = "--headless --max-seconds 1 --log " + underFile;
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--fps 0", "--fps"},
      {"--max-seconds soon", "--max-seconds"},
      {"--frobnicate", "unknown option"},
      {"--summary", "--summary needs a path"},
      {"--headless --catalogue /nonexistent/catalogue.json", "catalogue.json"},
      {kitLog.c_str(), "kit log"},
      {gameLog.c_str(), "log file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto run = Play(c.args);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr(c.message));
  }
  const auto help = Play("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--fps", "--seed", "--autoplay", "--max-seconds", "--screenshots",
                             "--summary", "--log", "--help"})
    EXPECT_THAT(help.output, HasSubstr(option));
}

// A summary that could never be written is refused before the game, like a bad log path.
TEST_F(E2E, UnwritableSummaryPathsAreRefusedBeforeTheGame) {
  std::ofstream(dir / "file").put('x');
  fs::create_directories(dir / "folder");
  for (const std::string& path : {Path("folder"), Path("file") + "/s.json", Path("missing") + "/s.json"}) {
    SCOPED_TRACE(path);
    const auto run = Play("--headless --max-seconds 30 --summary " + path);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("cannot write the summary"));
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// The catalogue's message reaches the terminal whole and on one line.
TEST_F(E2E, ACatalogueErrorIsPrintedOnOneLine) {
  std::ofstream(dir / "catalogue.json") << R"({"goods": [{"kind": "Co\u0000la\u001b[31m\n"}]})";
  const auto run = Play("--headless --max-seconds 1 --catalogue " + Path("catalogue.json"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.output, HasSubstr(R"(unknown goods kind "Co\x00la\x1b[31m\x0a")"));
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace
