#pragma once
// Reads a packaged resource's bytes. Relative paths go through engine::Resources (the
// assets folder, unsafe paths refused); absolute paths, which only tools and tests
// write, are read as they are.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render_detail {

bool ReadPackagedFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace engine::render_detail
