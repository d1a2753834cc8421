#pragma once
// A sprite: a decoded PNG (or any image stb reads), shared between copies. UI images
// refer to sprites by their resource path.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ResourceResult.h"

namespace engine {

class Sprite {
 public:
  Sprite() = default;

  // Loads and decodes a packaged image; a missing or undecodable file fails and is logged.
  static ResourceResult<Sprite> Load(const std::string& path);
  static ResourceResult<Sprite> Decode(const std::string& path, const std::vector<std::uint8_t>& bytes);

  const std::string& path() const { return path_; }
  int width() const { return data_ ? data_->width : 0; }
  int height() const { return data_ ? data_->height : 0; }
  // RGBA, 4 bytes a pixel, top row first.
  const std::vector<std::uint8_t>& pixels() const;
  bool valid() const { return data_ != nullptr; }

 private:
  struct Data {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
  };
  std::string path_;
  std::shared_ptr<const Data> data_;
};

}  // namespace engine
