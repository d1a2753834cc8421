#include "game/ui/kit/KitTexts.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace kit {

namespace fs = std::filesystem;

std::string KitTexts::AssetsDir() {
  if (const char* env = std::getenv("SUPERMARKET_ASSETS"); env && *env) return env;
  std::error_code ec;
  if (fs::is_directory("assets/texts", ec)) return "assets";
  // build/<preset>/app/<exe>: the repository is three levels up.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
      if (fs::is_directory(p / "assets" / "texts", ec)) return (p / "assets").string();
  return "assets";
}

std::optional<std::string> KitTexts::Load(std::string_view name) {
  // Only plain file names: a name never walks out of the texts folder.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
    engine::Log::Error("kit text name rejected: " + std::string(name));
    return std::nullopt;
  }
  fs::path path = fs::path(AssetsDir()) / "texts" / std::string(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("kit text missing: " + path.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kit
