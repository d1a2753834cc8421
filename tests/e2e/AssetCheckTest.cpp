// --check-assets over the shipped assets and over a copy missing one goods model.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/run/AssetCheck.h"
#include "engine/platform/Resources.h"
#include "engine/render/ModelLibrary.h"

namespace fs = std::filesystem;

namespace {

struct CheckRun {
  int code;
  std::string text;
};

// The check writes to a stream, so an unnamed temporary file collects its report, which is then
// read back in blocks until fread returns 0. The exit code and the text travel together, so a
// failed expectation can print the whole report.
CheckRun Check() {
  std::FILE* out = std::tmpfile();
  const int code = RunAssetCheck(out, "");
  std::string text;
  // Writing leaves the position at the end of the file; without going back to the start the read
  // would find nothing.
  std::rewind(out);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  std::fclose(out);
  return {code, text};
}

}  // namespace

TEST(AssetCheck, TheShippedAssetsPassWithAModelForEveryKind) {
  const CheckRun run = Check();
  EXPECT_EQ(run.code, 0) << run.text;
  EXPECT_NE(run.text.find("goods models: 102 of 102 kinds"), std::string::npos) << run.text;
  EXPECT_NE(run.text.find(" 0 under 61"), std::string::npos) << run.text;
  EXPECT_NE(run.text.find("assets: ok"), std::string::npos) << run.text;
}

TEST(AssetCheck, AMissingOrBrokenModelFailsAndIsNamed) {
  const auto shipped = engine::Resources::Root();
  ASSERT_TRUE(shipped);
  const fs::path copy = fs::temp_directory_path() / ("asset_check_" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, since fs::copy reports an error
  // for files that already exist.
  fs::remove_all(copy);
  fs::copy(*shipped, copy, fs::copy_options::recursive);
  fs::remove(copy / "models" / "ToyRabbit.glb");
  {
    // Opening with "wb" cuts the copied file to nothing before the 11 bytes go in, so the model is
    // present but unreadable, unlike ToyRabbit, which is gone.
    std::FILE* broken = std::fopen((copy / "models" / "TruckCab.glb").c_str(), "wb");
    std::fputs("not a model", broken);
    std::fclose(broken);
  }
  engine::Resources::SetRoot(copy);
  // The test before this one may have loaded the shipped models in the same process, so the cache
  // is emptied on both sides of the changed root.
  engine::ClearModelCache();
  const CheckRun run = Check();
  engine::Resources::SetRoot({});
  engine::ClearModelCache();
  fs::remove_all(copy);

  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.text.find("no model for goods kind ToyRabbit"), std::string::npos) << run.text;
  EXPECT_NE(run.text.find("models/TruckCab.glb:"), std::string::npos) << run.text;
  // Only ToyRabbit lowers the count, 102 - 1 = 101; the broken TruckCab is reported by its path
  // instead.
  EXPECT_NE(run.text.find("goods models: 101 of 102 kinds"), std::string::npos) << run.text;
}
