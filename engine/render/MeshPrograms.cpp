/*
 * Compiles the mesh shader once for each mix of shadow and texture, and switches between the
 * results while drawing. Build fills the programs and their uniform locations side by side under
 * one index, which Use works out again from its two flags, so Build has to succeed before Use.
 */
#include "engine/render/MeshPrograms.h"

#include "engine/render/EdgeFilterTarget.h"
#include "engine/render/SceneShaders.h"

namespace engine::render_detail {

bool MeshPrograms::Build(std::string& error) {
  // A software rasteriser pays for every lookup of every pixel: one filtered compare there.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const bool oneShadowTap = renderer && IsSoftwareRasteriser(renderer);
  for (int v = 0; v < kVariants; ++v) {
    // The defines go in front of both stages, so vertex and fragment code agree on the variant: v
    // = 3 gives SHADOWED and TEXTURED.
    std::string defines;
    if (v & 1) defines += "#define SHADOWED\n";
    if ((v & 1) && oneShadowTap) defines += "#define ONE_SHADOW_TAP\n";
    if (v & 2) defines += "#define TEXTURED\n";
    const std::string vertex = defines + shaders::kMeshVertex, fragment = defines + shaders::kMeshFragment;
    if (!programs_[v].Build(vertex.c_str(), fragment.c_str(), error)) return false;
    const ShaderProgram& p = programs_[v];
    // Filled by position, so this order must match the fields of MeshUniforms.
    uniforms_[v] = {p.Uniform("uViewProj"),      p.Uniform("uLightDir"),         p.Uniform("uLightColor"),
                    p.Uniform("uSkyAmbient"),    p.Uniform("uGroundAmbient"),    p.Uniform("uBaseColor"),
                    p.Uniform("uTexture"),       p.Uniform("uShadowMap"),        p.Uniform("uShadowMatrix"),
                    p.Uniform("uShadowStrength"), p.Uniform("uShadowTexel"),     p.Uniform("uShadowNormalOffset"),
                    p.Uniform("uFogColor"),      p.Uniform("uFog")};
  }
  return true;
}

const MeshUniforms& MeshPrograms::Use(bool shadowed, bool textured) {
  const int v = (shadowed ? 1 : 0) | (textured ? 2 : 0);
  if (v != current_) {
    glUseProgram(programs_[v].id());
    current_ = v;
  }
  return uniforms_[v];
}

}  // namespace engine::render_detail
