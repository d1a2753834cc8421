/*
 * Checks that App::OpenUrl accepts only http and https addresses, and that it either records an
 * address or launches it depending on the headless switch. The headless flag, the list of opened
 * addresses and the version are static state of App, so the fixture resets the first two around
 * each test and the version test puts its value back itself. Only the launch test leaves headless
 * mode, with PATH pointing at a script of its own.
 */
#include "engine/platform/App.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/Log.h"

namespace engine {
namespace {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::SetHeadless(true);
    App::ClearOpenedUrls();
  }
  void TearDown() override { App::ClearOpenedUrls(); }
  LogCapture log;
};

TEST_F(AppTest, HeadlessOpenUrlRecordsHttpAndHttpsAddresses) {
  EXPECT_TRUE(App::OpenUrl("https://example.org/privacy?lang=zh"));
  EXPECT_TRUE(App::OpenUrl("HTTP://example.org"));
  EXPECT_EQ(App::openedUrls(), (std::vector<std::string>{"https://example.org/privacy?lang=zh", "HTTP://example.org"}));
}

TEST_F(AppTest, OtherAddressesAreRefusedAndLogged) {
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.org",
      "example.org",
      "https://",
      "https:///path",
      "--help",
      "https://example.org/a b",
      "https://example.org/\nrm -rf",
      "mailto:someone@example.org",
  };
  for (const std::string& url : refused) {
    // Clearing first makes the warning found below belong to this address and not to an earlier
    // one.
    log.Clear();
    EXPECT_FALSE(App::OpenUrl(url)) << url;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "only http and https")) << url;
  }
  EXPECT_TRUE(App::openedUrls().empty());
  EXPECT_FALSE(log.Contains("\nrm"));  // control characters are escaped in the log
}

// A stand-in xdg-open on PATH writes down the arguments it was given.
TEST_F(AppTest, LaunchHandsTheAddressOverAsOneArgumentWithoutAShell) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("open_url_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path script = dir / "xdg-open";
  const fs::path out = dir / "args.txt";
  // The script writes to a .tmp file and then renames it, so once args.txt exists it already holds
  // both lines: the argument count and the first argument.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp' && mv '"
                        << out.string() << ".tmp' '" << out.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

  App::SetHeadless(false);
  // A shell would expand $(...), split at ; and & and strip the quotes, so an unchanged text with
  // a count of 1 shows that none was involved.
  const std::string url = "https://example.org/?q=$(touch%20x);echo&b='1'";
  const bool launched = App::OpenUrl(url);
  // Headless mode and PATH are restored before the ASSERT, because a failed ASSERT leaves the test
  // body at once.
  App::SetHeadless(true);
  ::setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(launched);

  // The launched script may still be running when OpenUrl returns, so poll for up to 200 x 10 ms,
  // about two seconds.
  for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string count, first;
  std::getline(in, count);
  std::getline(in, first);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(first, url);
  EXPECT_TRUE(App::openedUrls().empty());  // launched, not recorded
  fs::remove_all(dir);
}

TEST_F(AppTest, VersionAndPlatform) {
  EXPECT_FALSE(App::version().empty());
  const std::string before = App::version();
  App::SetVersion("2.3.4");
  EXPECT_EQ(App::version(), "2.3.4");
  App::SetVersion(before);
  EXPECT_EQ(App::platformId(), "linux");
  EXPECT_FALSE(App::IsMobile());
}

}  // namespace
}  // namespace engine
