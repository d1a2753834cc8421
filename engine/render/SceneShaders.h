#pragma once
// GLSL bodies of the 3D programs, without a #version line (ShaderProgram adds the one the
// context takes), written in the common subset of GLSL 3.30 and GLSL ES 3.00.
namespace engine::render_detail::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kScreenVertex;  // the sky and the edge filter
extern const char* const kEdgeFilterFragment;

}  // namespace engine::render_detail::shaders
