#pragma once
// Draws a SceneSnapshot through one camera: meshes instanced per mesh and material (opaque
// first, then translucent), then lines. Needs a current GL context.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/render/GpuMeshes.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;

namespace render_detail {

// What the frame cost the GPU, summed over its cameras.
struct FrameStats {
  int drawCalls = 0;
  long long triangles = 0;
  int shadowCasters = 0;
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  void Clear(const Camera& camera);
  void Draw(const SceneSnapshot& scene, const Camera& camera);

  const FrameStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  // Models uploaded to the GPU so far.
  int modelsUploaded() const { return meshes_.modelCount(); }

 private:
  struct InstanceLists {
    std::vector<MeshInstance> opaque, translucent;
  };
  void SortInstances(const SceneSnapshot& scene, const Camera& camera);
  // Draws the batches of mesh `id` whose material blends (or not) for the uploaded instances.
  void DrawBatches(int id, GLsizei instances, bool blended, bool all);
  void DrawLines(const SceneSnapshot& scene, const Camera& camera);

  ShaderProgram meshShader_;
  ShaderProgram lineShader_;
  GLint meshViewProj_ = -1, meshLightDir_ = -1, meshLightColor_ = -1, meshAmbient_ = -1;
  GLint meshBaseColor_ = -1, meshTexture_ = -1;
  GLint lineViewProj_ = -1;
  GpuMeshes meshes_;
  std::vector<InstanceLists> lists_;  // by mesh id
  GLuint lineVao_ = 0, lineBuffer_ = 0;
  std::vector<float> lineVertices_;
  FrameStats stats_;
};

}  // namespace render_detail
}  // namespace engine
