#include "engine/render/PackagedFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine::render_detail {

std::string ResolvePackagedPath(const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  const char* root = std::getenv("SUPERMARKET_ASSETS");
  std::filesystem::path base = root && *root ? std::filesystem::path(root) : std::filesystem::path("assets");
  return (base / p).string();
}

bool ReadPackagedFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (path.empty()) {
    error = "empty resource path";
    return false;
  }
  std::string full = ResolvePackagedPath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    error = "resource not found: " + path;
    return false;
  }
  std::ifstream in(full, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open resource: " + path;
    return false;
  }
  const std::streamsize size = in.tellg();
  bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "cannot read resource: " + path;
    return false;
  }
  return true;
}

}  // namespace engine::render_detail
