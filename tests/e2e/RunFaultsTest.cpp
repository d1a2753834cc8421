// The game binary under what the outside world does to a run: signals, a broken pipe,
// writes that fail, a log path that is not a log, and a replay of its own input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

class RunFaults : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("supermarket_faults_" + std::to_string(::getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs a shell line in which $GAME is the binary (headless, offscreen, quiet leak checker:
  // runs that draw keep the GL driver's memory); its exit code and what it printed.
  std::pair<int, std::string> Shell(const std::string& line) {
    const std::string command = "cd '" + dir.string() + "' && export SDL_VIDEODRIVER=offscreen GAME='" +
                                SUPERMARKET_BINARY + "' ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"; " +
                                "timeout 300 bash -c '" + line + "' > out.txt 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(dir / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
  }
  nlohmann::json Json(const char* name) {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in);
  }

  fs::path dir;
};

}  // namespace

// Offscreen drawing on: the graphics library would turn these into a quit event nobody reads.
TEST_F(RunFaults, SignalsEndARunWithAWholeSummaryNamingThem) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string name = signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP";
    SCOPED_TRACE(name);
    fs::remove(dir / "s.json");
    fs::remove_all(dir / "shots");
    const auto [code, output] = Shell(
        "$GAME --headless --autoplay --autoplay-restart 100 --screenshots shots --summary s.json & p=$!; "
        // Once the game runs (its first picture is written), however slow the build.
        "for i in $(seq 1200); do [ -e shots/frame_000001.png ] && break; sleep 0.1; done; "
        "kill -" + name.substr(3) + " $p; wait $p");
    EXPECT_EQ(code, 128 + signal) << output;
    const auto s = Json("s.json");
    EXPECT_EQ(s["exit"], name);
    EXPECT_GT(s["frames"].get<int>(), 0);
  }
  // A reader that goes away: the run ends at the next frame instead of writing into nothing.
  const auto [code, output] = Shell("$GAME --headless --autoplay --autoplay-restart 100 --summary s.json 2>&1 | head -1");
  EXPECT_EQ(Json("s.json")["exit"], "SIGPIPE") << output;
}

TEST_F(RunFaults, AReplayOfARecordedGamePlaysTheSameGameAndDamagedRecordsAreRefused) {
  for (const char* seed : {"1", "2"}) {
    SCOPED_TRACE(seed);
    const auto played = Shell(std::string("$GAME --headless --autoplay --real-name verified --seed ") + seed +
                              " --record r.txt --summary a.json && $GAME --headless --replay r.txt --summary b.json");
    ASSERT_EQ(played.first, 0) << played.second;
    const auto a = Json("a.json"), b = Json("b.json");
    EXPECT_EQ(a["stateHash"], b["stateHash"]);
    EXPECT_EQ(a["frames"], b["frames"]);
    EXPECT_EQ(b["exit"], "replay-finished");
    EXPECT_EQ(b["seed"].get<int>(), std::stoi(seed));
  }
  struct Case {
    const char* damage;
    const char* message;
  } cases[] = {{"sed -i \"s/^version .*/version 0.0.1/\" r.txt", "recorded by version 0.0.1"},
               {"truncate -s -200 r.txt", "cut short"},
               {"sed -i \"0,/touch-down 1/s//touch-down 3/\" r.txt", "does not match its check"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    const auto run = Shell(std::string("cp r.txt keep.txt; ") + c.damage + "; $GAME --headless --replay r.txt; " +
                           "s=$?; cp keep.txt r.txt; exit $s");
    EXPECT_EQ(run.first, 1);
    EXPECT_THAT(run.second, HasSubstr(c.message));
    EXPECT_EQ(std::count(run.second.begin(), run.second.end(), '\n'), 1) << run.second;
  }
}

// With a file size limit every screenshot is too large: each is an error, none is left cut
// short, and the run says so in its exit code.
TEST_F(RunFaults, WritesThatFailAreErrorsAndLeaveNoHalfFiles) {
  const auto [code, output] = Shell("ulimit -f 40; $GAME --headless --autoplay --max-seconds 2 --screenshots shots");
  EXPECT_EQ(code, 1) << output;
  EXPECT_THAT(output, HasSubstr("File too large"));
  EXPECT_THAT(output, HasSubstr("screenshot(s) could not be written"));
  for (const auto& f : fs::directory_iterator(dir / "shots")) ADD_FAILURE() << "left behind: " << f.path();
}

TEST_F(RunFaults, TheLogAppendsToALogOfOursAndRefusesAnyOtherFile) {
  std::ofstream(dir / "catalogue.json") << "[{\"kind\": \"Apple\"}]\n";
  const auto refused = Shell("$GAME --headless --max-seconds 0.1 --log catalogue.json");
  EXPECT_EQ(refused.first, 2);
  EXPECT_THAT(refused.second, HasSubstr("not a log of ours"));
  std::ifstream kept(dir / "catalogue.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "[{\"kind\": \"Apple\"}]\n");

  const auto twice = Shell("$GAME --headless --max-seconds 0.1 --log game.log && $GAME --headless --max-seconds 0.1 --log game.log");
  EXPECT_EQ(twice.first, 0) << twice.second;
  std::ifstream log(dir / "game.log");
  const std::string text(std::istreambuf_iterator<char>(log), {});
  std::size_t at = 0, opened = 0;
  while ((at = text.find("CHECK_IF_THE_REAL_NAME_AUTHENTICATION\n", at)) != std::string::npos) ++opened, ++at;
  EXPECT_EQ(opened, 2u);  // one run after the other, both kept
}
