/*
 * Checks how Resources finds and reads files below its root folder, using a throwaway tree on disk
 * with one file placed outside the root. The root is shared static state, so the fixture points it
 * at the tree before each test and clears it afterwards. Missing files must come back empty and
 * quietly, while paths that leave the root must come back empty with a warning.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    base = fs::temp_directory_path() / ("resources_test_" + std::to_string(::getpid()));
    root = base / "assets";
    fs::create_directories(root / "texts");
    // The three leading bytes are the UTF-8 byte order mark, which ReadText must drop. The
    // temporary stream closes the file at the end of the statement, so it is complete before
    // anything reads it.
    std::ofstream(root / "texts" / "hello.txt", std::ios::binary) << "\xEF\xBB\xBF你好";
    std::ofstream(base / "secret.txt") << "outside";
    fs::create_symlink(base / "secret.txt", root / "texts" / "link.txt");
    Resources::SetRoot(root);
  }
  void TearDown() override {
    Resources::SetRoot({});
    fs::remove_all(base);
  }
  fs::path base, root;
  LogCapture log;
};

TEST_F(ResourcesTest, ReadsTextUnderTheRootWithoutItsMark) {
  EXPECT_EQ(Resources::ReadText("texts/hello.txt"), std::optional<std::string>("你好"));
  EXPECT_EQ(Resources::ReadText("./texts/hello.txt"), std::optional<std::string>("你好"));
  EXPECT_TRUE(Resources::Exists("texts/hello.txt"));
}

TEST_F(ResourcesTest, ReadsEveryByteOfAFileWhateverItsSize) {
  std::string large(300000, '\0');
  // 7919 is odd, so each run of 256 positions holds every byte value once.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7919) % 256);
  // The length is given because the literal starts with a NUL, which would otherwise end the
  // string at once.
  const std::string cases[] = {"", std::string("\0\xFF\x1A\r\n", 5), large};
  for (const auto& content : cases) {
    std::ofstream(root / "blob.bin", std::ios::binary | std::ios::trunc) << content;
    const auto bytes = Resources::ReadBytes("blob.bin");
    ASSERT_TRUE(bytes.has_value()) << content.size();
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content) << content.size();
  }
  EXPECT_FALSE(Resources::ReadBytes("texts/none.bin").has_value());
}

TEST_F(ResourcesTest, MissingFileIsAnEmptyResultWithoutComplaint) {
  EXPECT_FALSE(Resources::ReadText("texts/none.txt").has_value());
  EXPECT_FALSE(Resources::ReadText("texts").has_value());  // a folder is not a file
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "texts"));
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefusedAndLogged) {
  const std::vector<std::string> refused = {
      "../secret.txt", "texts/../../secret.txt", "/etc/passwd", "..", "", "texts\\..\\..\\secret.txt",
      "texts/link.txt",  // a link that leads outside
  };
  for (const std::string& path : refused) {
    // Cleared for each path, so an earlier refusal's warning cannot stand in for a later one.
    log.Clear();
    EXPECT_FALSE(Resources::ReadText(path).has_value()) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "resource path refused")) << path;
  }
  // ".." inside a name is just a name.
  EXPECT_TRUE(Resources::IsSafeRelativePath("texts/a..b.txt"));
}

TEST(ResourcesRoot, ComesFromTheEnvironmentInTests) {
  Resources::SetRoot({});
  const char* env = std::getenv("SUPERMARKET_ASSETS");
  if (!env) GTEST_SKIP() << "run through ctest, which sets SUPERMARKET_ASSETS";
  auto root = Resources::Root();
  ASSERT_TRUE(root.has_value());
  // Compared in resolved form, so a relative or symlinked setting still matches.
  EXPECT_EQ(*root, fs::weakly_canonical(env));
}

}  // namespace
}  // namespace engine
