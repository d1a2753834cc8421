/*
 * Checks the game's assets by loading them and prints a tally for each group. The catalogue is
 * read first, because its kinds decide which models must exist and which count as scenery. Each
 * pass prints its own line at once, while failures are collected in one shared list, so a bad file
 * does not stop the check. That list is printed last and alone decides the exit code.
 */
#include "app/run/AssetCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Sprite.h"
#include "game/catalogue/GoodsCatalogueLoader.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// Models under this floor are counted in the printed line but are not problems, so they do not
// change the exit code.
constexpr int kGoodsMinTriangles = 61;

struct Tally {
  int files = 0;
  std::uintmax_t bytes = 0;
  int minTriangles = 0, maxTriangles = 0, allTriangles = 0;
  int below = 0;  // goods models under the triangle floor

  void Add(const engine::ModelInfo& info, std::uintmax_t size) {
    // The first model sets the minimum, which would otherwise stay at its initial 0. This relies
    // on files being raised only further down.
    minTriangles = files ? std::min(minTriangles, info.triangles) : info.triangles;
    maxTriangles = std::max(maxTriangles, info.triangles);
    allTriangles += info.triangles;
    bytes += size;
    ++files;
    if (info.triangles < kGoodsMinTriangles) ++below;
  }
};

std::string Kilobytes(std::uintmax_t bytes) { return fmt::format("{:.0f} KB", static_cast<double>(bytes) / 1024.0); }

// The packaged files of one folder with one extension, by name.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  const auto root = engine::Resources::Root();
  if (!root) return names;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(*root / folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == extension)
      names.push_back(folder + "/" + entry.path().filename().string());
  // Directory order is unspecified; sorting keeps the output the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

std::uintmax_t FileBytes(const std::string& relative) {
  std::error_code ec;
  const auto path = engine::Resources::Resolve(relative);
  return path ? std::filesystem::file_size(*path, ec) : 0;
}

class AssetCheck {
 public:
  explicit AssetCheck(std::FILE* out) : out_(out) {}

  int Run(const std::string& cataloguePath) {
    const auto load = Velmora::Orvel::LoadGoodsCatalogue(
        cataloguePath.empty() ? Velmora::Orvel::DefaultGoodsCataloguePath() : cataloguePath);
    // A catalogue that fails to load leaves kinds empty. The other checks still run, and each
    // model found is then tallied as a scene model.
    if (!load) Problem("catalogue: " + load.error);
    // A set, so a kind shared by several rows is looked up and counted once.
    std::set<std::string> kinds;
    if (load)
      for (const auto& row : load.catalogue->rows) kinds.insert(ToString(row.kind));
    Print(fmt::format("catalogue: {} rows, {} kinds", load ? load.catalogue->rows.size() : 0, kinds.size()));
    Models(kinds);
    Icons();
    Font();
    Texts();
    for (const auto& line : problems_) Print("  problem: " + line);
    Print(problems_.empty() ? "assets: ok" : fmt::format("assets: {} problems", problems_.size()));
    return problems_.empty() ? 0 : 1;
  }

 private:
  // Goes through the models twice: by catalogue kind, which finds missing files, then by folder,
  // which picks up the models no kind claims.
  void Models(const std::set<std::string>& kinds) {
    Tally goods, scene;
    for (const auto& kind : kinds) {
      const std::string path = "models/" + kind + ".glb";
      if (!engine::Resources::Exists(path)) {
        Problem("no model for goods kind " + kind + " (" + path + ")");
        continue;
      }
      if (auto info = Model(path)) goods.Add(*info, FileBytes(path));
    }
    for (const auto& path : ListFiles("models", ".glb")) {
      const std::string stem = std::filesystem::path(path).stem().string();
      // Goods models were loaded and tallied in the first loop.
      if (kinds.count(stem)) continue;
      if (auto info = Model(path)) scene.Add(*info, FileBytes(path));
    }
    Print(fmt::format("goods models: {} of {} kinds, {}, triangles {}..{} (all {}), {} under {}", goods.files,
                      kinds.size(), Kilobytes(goods.bytes), goods.minTriangles, goods.maxTriangles, goods.allTriangles,
                      goods.below, kGoodsMinTriangles));
    Print(fmt::format("scene models: {} files, {}, triangles {}..{} (all {})", scene.files, Kilobytes(scene.bytes),
                      scene.minTriangles, scene.maxTriangles, scene.allTriangles));
  }

  // Records the failure itself, so callers only have to skip an empty result.
  std::optional<engine::ModelInfo> Model(const std::string& path) {
    auto info = engine::LoadModelInfo(path);
    if (!info) {
      Problem(path + ": " + info.error());
      return std::nullopt;
    }
    return info.value();
  }

  void Icons() {
    int count = 0, minSide = 0, maxSide = 0;
    std::uintmax_t bytes = 0;
    for (const auto& path : ListFiles("goods/icons", ".png")) {
      auto sprite = engine::Sprite::Load(path);
      if (!sprite) {
        Problem(path + ": " + sprite.error());
        continue;
      }
      // An icon counts by its longer side: one of 100x80 and one of 64x64 print as 64..100 px.
      const int side = std::max(sprite->width(), sprite->height());
      minSide = count ? std::min(minSide, side) : side;
      maxSide = std::max(maxSide, side);
      bytes += FileBytes(path);
      ++count;
    }
    Print(fmt::format("icons: {} PNG files, {}, {}..{} px", count, Kilobytes(bytes), minSide, maxSide));
  }

  void Font() {
    std::ifstream file(kFontPath, std::ios::binary);
    char tag[4] = {};
    file.read(tag, 4);
    // An OpenType collection starts with the tag "ttcf". A missing file or one shorter than four
    // bytes leaves the stream failed, so it is reported the same way.
    const bool collection = file && std::string(tag, 4) == "ttcf";
    std::error_code ec;
    // A failure here only makes the printed size 0.0 MB; the problem itself comes from the tag
    // test.
    const auto size = std::filesystem::file_size(kFontPath, ec);
    if (!collection) Problem(std::string(kFontPath) + ": not a readable font collection");
    Print(fmt::format("fonts: {} ({}, {:.1f} MB)", collection ? 1 : 0, kFontPath,
                      ec ? 0.0 : static_cast<double>(size) / (1024.0 * 1024.0)));
  }

  void Texts() {
    int count = 0;
    std::size_t bytes = 0;
    for (const auto& path : ListFiles("texts", ".txt")) {
      auto text = engine::Resources::ReadText(path);
      // An empty text counts as a problem too, and is left out of the count and the bytes.
      if (!text || text->empty()) {
        Problem(path + ": empty or unreadable");
        continue;
      }
      bytes += text->size();
      ++count;
    }
    Print(fmt::format("texts: {} files, {}", count, Kilobytes(bytes)));
  }

  void Print(const std::string& line) { std::fprintf(out_, "%s\n", line.c_str()); }
  void Problem(std::string line) { problems_.push_back(std::move(line)); }

  std::FILE* out_;
  std::vector<std::string> problems_;
};

}  // namespace

int RunAssetCheck(std::FILE* out, const std::string& cataloguePath) { return AssetCheck(out).Run(cataloguePath); }
