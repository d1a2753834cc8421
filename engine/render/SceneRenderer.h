/*
 * Holds the GL objects and reusable lists behind drawing a scene. Call Init once and check its
 * result before Clear or Draw, and keep the context current until after destruction. Copying is
 * deleted because the destructor frees the GL names, which two copies would both release.
 */
#pragma once
// Draws a SceneSnapshot through one camera: meshes instanced by shape (opaque first, then
// translucent), then lines. Needs a current GL context.
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/MeshShape.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;

namespace render_detail {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  void Clear(const Camera& camera);
  void Draw(const SceneSnapshot& scene, const Camera& camera);

  // Uploaded byte for byte as 29 floats, 116 bytes. Changing a field means changing the attributes
  // in Init and the vertex shader's inputs too.
  struct Instance {
    float model[16];
    float normal[9];
    float color[4];
  };

 private:
  struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
    GLsizei indexCount = 0;
  };
  void DrawInstances(MeshShape shape, const std::vector<Instance>& instances);
  void DrawLines(const SceneSnapshot& scene, const Camera& camera);

  ShaderProgram meshShader_;
  ShaderProgram lineShader_;
  GLint meshViewProj_ = -1, meshLightDir_ = -1, meshLightColor_ = -1, meshAmbient_ = -1;
  GLint lineViewProj_ = -1;
  std::array<GpuMesh, kMeshShapeCount> meshes_{};
  GLuint lineVao_ = 0, lineBuffer_ = 0;
  // Indexed by the MeshShape value, like meshes_.
  std::array<std::vector<Instance>, kMeshShapeCount> opaque_;
  std::array<std::vector<Instance>, kMeshShapeCount> translucent_;
  std::vector<float> lineVertices_;
};

}  // namespace render_detail
}  // namespace engine
