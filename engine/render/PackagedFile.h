#pragma once
// Reads a packaged resource's bytes. Relative paths are looked up under the assets folder
// ($SUPERMARKET_ASSETS, else ./assets); absolute paths are read as they are.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render_detail {

bool ReadPackagedFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
std::string ResolvePackagedPath(const std::string& path);

}  // namespace engine::render_detail
