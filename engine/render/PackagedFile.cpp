/*
 * Fills a byte buffer from a path, or returns false with the reason in the error string. An
 * absolute path is read straight from disk, while a relative one must pass the Resources path
 * check before its bytes are fetched.
 */
#include "engine/render/PackagedFile.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/Resources.h"

namespace engine::render_detail {

namespace {

bool ReadAbsolute(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  // With an error_code a failed lookup does not throw; it is reported as not found, and so is a
  // directory.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "resource not found: " + path;
    return false;
  }
  // Opened at the end so that tellg gives the size, hence the seek back before reading.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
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

}  // namespace

bool ReadPackagedFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  if (path.empty()) {
    error = "empty resource path";
    return false;
  }
  if (std::filesystem::path(path).is_absolute()) return ReadAbsolute(path, bytes, error);
  if (!Resources::IsSafeRelativePath(path)) {
    error = "resource path refused: " + path;
    return false;
  }
  auto data = Resources::ReadBytes(path);
  if (!data) {
    error = "resource not found: " + path;
    return false;
  }
  bytes = std::move(*data);
  return true;
}

}  // namespace engine::render_detail
