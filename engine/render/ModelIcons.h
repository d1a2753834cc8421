#pragma once
// Models drawn as UI icons: each file is rendered once, from a three-quarter view in front
// of it and a little above, into a texture with a transparent background, and kept.
#include <string>
#include <unordered_map>

#include "engine/render/GlApi.h"

namespace engine {
struct ModelData;
}

namespace engine::render_detail {

class SceneRenderer;

class ModelIcons {
 public:
  explicit ModelIcons(SceneRenderer& scene) : scene_(scene) {}
  ~ModelIcons();
  ModelIcons(const ModelIcons&) = delete;
  ModelIcons& operator=(const ModelIcons&) = delete;

  // The icon's texture (bottom row first, as GL renders), or 0 when the model cannot be
  // loaded (logged once by the model library).
  GLuint Get(const std::string& path);

  static constexpr int kSize = 256;

 private:
  GLuint Render(const ModelData& model);

  SceneRenderer& scene_;
  std::unordered_map<std::string, GLuint> textures_;
};

}  // namespace engine::render_detail
