#pragma once
// Reads the frame being drawn (the back buffer, before the swap) into a PNG.
#include <string>

namespace engine::render_detail {

// Writes the current framebuffer of size width x height; false with `error` set on failure.
bool SaveFramebufferPng(const std::string& path, int width, int height, std::string& error);

}  // namespace engine::render_detail
