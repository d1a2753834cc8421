#include "engine/render/Screenshot.h"

#include "engine/render/GlApi.h"
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileWrite.h"

namespace engine::render_detail {

bool SaveFramebufferPng(const std::string& path, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "nothing to capture: the surface is empty";
    return false;
  }
  std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (GLenum gl = glGetError(); gl != GL_NO_ERROR) {
    error = "reading the frame failed (GL error " + std::to_string(gl) + ")";
    return false;
  }
  // Blended UI leaves partial alpha behind; a screenshot is what the player sees: opaque.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // GL rows run bottom to top.
  stbi_flip_vertically_on_write(1);
  // Encoded in memory and written whole: the file writer stb offers does not report a
  // full disk.
  std::string png;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  int ok = stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), width * 4);
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    error = "cannot encode " + path;
    return false;
  }
  error = WriteFileWhole(path, png);
  return error.empty();
}

}  // namespace engine::render_detail
