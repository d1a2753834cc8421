#pragma once
// The mesh program's variants (SceneShaders.cpp): with and without the sun's shadow, with
// and without a texture, so that a pixel pays only for the lookups its material needs.
#include "engine/render/GlApi.h"

#include <array>
#include <string>

#include "engine/render/ShaderProgram.h"

namespace engine::render_detail {

struct MeshUniforms {
  GLint viewProj = -1, lightDir = -1, lightColor = -1, skyAmbient = -1, groundAmbient = -1;
  GLint baseColor = -1, texture = -1, shadowMap = -1, shadowMatrix = -1, shadowStrength = -1;
  GLint shadowTexel = -1, shadowNormalOffset = -1, fogColor = -1, fog = -1;
};

class MeshPrograms {
 public:
  bool Build(std::string& error);

  // Makes the variant current (when it is not already) and returns its uniforms.
  const MeshUniforms& Use(bool shadowed, bool textured);
  // Every variant's uniforms, for values they all share.
  template <class F>
  void ForEach(F&& set) {
    for (int v = 0; v < kVariants; ++v) {
      glUseProgram(programs_[v].id());
      set(uniforms_[v]);
    }
    current_ = -1;
  }
  // Another program was made current: the next Use binds its own again.
  void Forget() { current_ = -1; }

 private:
  static constexpr int kVariants = 4;  // bit 0: shadowed, bit 1: textured
  std::array<ShaderProgram, kVariants> programs_;
  std::array<MeshUniforms, kVariants> uniforms_;
  int current_ = -1;
};

}  // namespace engine::render_detail
