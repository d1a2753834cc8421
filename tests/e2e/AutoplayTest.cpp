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
    // A run that never ends is a failure, not a hung test.
    const std::string command =
        env + "timeout 600 '" + SUPERMARKET_BINARY + "' " + args + " > '" + out.string() + "' 2>&1";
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

std::vector<std::string> States(const nlohmann::json& s) {
  std::vector<std::string> out;
  for (const auto& c : s["states"]) out.push_back(c["state"]);
  return out;
}

// The engine reports trigger contacts one physics step late, so goods that cross the
// cargo volume's side in the very step before the end of loading are counted by where they
// were a step earlier (about one game in a hundred or two): these games have none.
TEST_F(E2E, AutoplayedGamesLoadTheTruckScoreWhatItHoldsAndEndFiveSecondsAfterTheEndPanel) {
  struct Game {
    const char* args;
    bool miss;
  } games[] = {{"--seed 1", false},  // no --max-seconds: the run must end by itself
               {"--seed 2 --autoplay-miss --max-seconds 200", true},
               {"--seed 3 --fps 30 --max-seconds 200", false}};
  for (const auto& g : games) {
    SCOPED_TRACE(g.args);
    const auto run = Play(std::string("--headless --autoplay --summary ") + Path("s.json") + " " + g.args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto s = Summary();
    ASSERT_THAT(States(s), ElementsAre("GameStart", "GamePlaying", "GameTransport", "GameEnd"));
    const double playing = s["states"][1]["time"], transport = s["states"][2]["time"], end = s["states"][3]["time"];
    EXPECT_LT(playing, 2.0);  // the bot taps the start button right away
    // 60 s of countdown, the step below zero, and the 1.5 s camera move
    EXPECT_NEAR(transport - playing, 61.5, 0.2);
    EXPECT_THAT(s["panelsAtExit"].get<std::vector<std::string>>(), ElementsAre("End"));
    EXPECT_EQ(s["exit"], "autoplay-finished");
    // The end panel comes up a frame after the game state changes, and stays 5 s.
    const double frame = std::string(g.args).find("--fps 30") != std::string::npos ? 1.0 / 30 : 1.0 / 60;
    EXPECT_NEAR(s["gameSeconds"].get<double>() - end, 5.0 + frame, 1.5 * frame);
    const auto& t = s["truck"];
    EXPECT_GT(t["items"].get<int>(), 0);
    EXPECT_EQ(t["items"], t["truth"]) << t["mismatch"];
    EXPECT_TRUE(t["sameGoods"].get<bool>());
    EXPECT_EQ(t["score"], t["reward"]);
    EXPECT_EQ(t["score"], s["score"]);
    EXPECT_GE(t["drove"].get<double>(), 5.0);
    EXPECT_LT(t["speedAtExit"].get<double>(), 0.05) << "standing again at the end";
    EXPECT_EQ(t["entered"].get<int>() - t["left"].get<int>(), t["items"].get<int>()) << "what came in and went out";
    EXPECT_EQ(t["lostOnDrive"], 0) << "the cargo rides off with the truck";
    EXPECT_LT(t["maxUpSpeed"].get<double>(), 3.0) << "nothing in the bed is launched";
    for (const char* phase : {"physicsSync", "physicsStep", "physicsTriggers", "physicsWriteBack", "navigation", "gameCode"})
      EXPECT_GT(s["profile"]["phases"][phase]["total"].get<double>(), 0.0) << phase;
    EXPECT_LE(t["released"].get<int>(), s["cart"]["goods"].get<int>()) << "no more goods come out than went in";
    if (g.miss) {
      EXPECT_LT(t["truth"].get<int>(), t["released"].get<int>()) << "holds were dropped beside the truck";
    }
  }
}

TEST_F(E2E, TheBotRestartsFromTheEndPanelForEveryGameItWasAskedFor) {
  const auto run = Play("--headless --autoplay --seed 5 --autoplay-restart 2 --summary " + Path("s.json"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto s = Summary();
  EXPECT_THAT(States(s), ElementsAre("GameStart", "GamePlaying", "GameTransport", "GameEnd", "GameStart",
                                     "GamePlaying", "GameTransport", "GameEnd"));
  ASSERT_EQ(s["trucks"].size(), 2u);
  for (const auto& t : s["trucks"]) {
    EXPECT_TRUE(t["loadingEnded"].get<bool>());
    EXPECT_GT(t["items"].get<int>(), 0);
    EXPECT_EQ(t["score"], t["reward"]);
  }
  EXPECT_EQ(s["truck"], s["trucks"][1]);
  EXPECT_EQ(s["exit"], "autoplay-finished");
  EXPECT_THAT(run.output, HasSubstr("autoplay: game 2"));
}

TEST_F(E2E, AGameLeftByThePauseRestartButtonIsNotCountedAndTheNextIsPlayedWhole) {
  const auto run = Play("--headless --autoplay --seed 6 --autoplay-pause-restart 1 --summary " + Path("s.json"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto s = Summary();
  EXPECT_THAT(States(s), ElementsAre("GameStart", "GamePlaying", "GameStart", "GamePlaying", "GameTransport", "GameEnd"));
  ASSERT_EQ(s["trucks"].size(), 2u);
  EXPECT_FALSE(s["trucks"][0]["loadingEnded"].get<bool>());
  EXPECT_TRUE(s["trucks"][1]["loadingEnded"].get<bool>());
  EXPECT_EQ(s["trucks"][1]["score"], s["score"]);
  EXPECT_EQ(s["exit"], "autoplay-finished");
  EXPECT_THAT(run.output, HasSubstr("autoplay: paused to restart"));
  EXPECT_THAT(run.output, HasSubstr("autoplay: game 1 ended, resident memory "));
}

// Short games: the hash covers the bodies in mid-flight, where a difference shows first.
TEST_F(E2E, TheSameSeedEndsInTheSameStateHashAndAnotherSeedDoesNot) {
  auto hashOf = [&](const char* seed) {
    const auto run =
        Play(std::string("--headless --autoplay --max-seconds 12 --seed ") + seed + " --summary " + Path("s.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return Summary()["stateHash"].get<std::string>();
  };
  const std::string first = hashOf("11");
  EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{16}"));
  EXPECT_EQ(hashOf("11"), first);
  EXPECT_NE(hashOf("12"), first);
}

// Drawing watches the game and never steers it: what the camera fades, for one.
TEST_F(E2E, AGameDrawnForScreenshotsEndsInTheSameStateAsOneNotDrawn) {
  auto hashOf = [&](const std::string& extra) {
    const auto run = Play("--headless --autoplay --max-seconds 20 --seed 2 --summary " + Path("s.json") + extra, true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return Summary()["stateHash"].get<std::string>();
  };
  EXPECT_EQ(hashOf(" --screenshots " + Path("drawn") + " --screenshot-every 1"), hashOf(""));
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
      {"--autoplay-restart 0", "--autoplay-restart"},
      {"--autoplay-restart many", "--autoplay-restart"},
      {"--autoplay-pause-restart 0", "--autoplay-pause-restart"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto run = Play(c.args);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr(c.message));
  }
  const auto help = Play("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--fps", "--seed", "--autoplay", "--autoplay-miss", "--autoplay-restart",
                             "--autoplay-pause-restart", "--max-seconds", "--screenshots", "--summary", "--log", "--help"})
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
