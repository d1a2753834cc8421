// The settings walked through by the real executable's bot, headless, through the input
// layer only: the log must show every page it reaches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

// The pages are checked through the log alone, by substring, so the test proves that each was
// reached but not in which order.
TEST(SettingsTour, HeadlessRunOpensBothAgreementsAndTheThreeWebPagesByAddress) {
  // The process id in the name keeps test processes running at the same time from sharing a log
  // file.
  const fs::path out = fs::temp_directory_path() / ("supermarket_settings_" + std::to_string(::getpid()) + ".txt");
  // The order of the redirections matters: stdout goes to the file first, then stderr joins it, so
  // both end up in the log.
  const std::string command = "SDL_VIDEODRIVER=offscreen '" + std::string(SUPERMARKET_BINARY) +
                              "' --headless --autoplay-settings --max-seconds 30 > '" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  // The text is in memory by now, so the file goes before the assertion that may end the test.
  fs::remove(out);
  const std::string log = text.str();
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

  EXPECT_THAT(log, HasSubstr("autoplay-settings: close the how-to-play page")) << "first start of the process";
  EXPECT_THAT(log, HasSubstr("kit page shown: 隐私协议"));
  EXPECT_THAT(log, HasSubstr("kit page shown: 用户协议"));
  for (const char* page : {"system-privileges", "personal-information-list", "third-party-sdk-list"})
    EXPECT_THAT(log, HasSubstr(std::string("OpenUrl (headless, recorded): https://legal.velmora.example/supermarket/") +
                               page + ".html"));
  EXPECT_THAT(log, HasSubstr("autoplay-settings: done"));
  EXPECT_THAT(log, testing::Not(HasSubstr("gave up")));
}

}  // namespace
