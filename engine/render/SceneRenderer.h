#pragma once
// Draws a SceneSnapshot through one camera: meshes instanced per mesh and material (opaque
// first, then translucent), then lines. Needs a current GL context.
#include "engine/render/GlApi.h"

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuMeshes.h"
#include "engine/render/MeshLod.h"
#include "engine/render/MeshPrograms.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowLayers.h"
#include "engine/render/ShadowMap.h"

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

  // `shadowMapSize` 0 draws no shadows at all.
  bool Init(std::string& error, int shadowMapSize = 2048);
  // Before the first camera of a frame: the shadow map is made again for the frame's
  // first camera that draws under the UI, and only that camera's view gets shadows.
  // `viewportHeight` (pixels) picks each mesh's level of detail.
  void BeginFrame(int viewportHeight) {
    shadowCamera_ = nullptr;
    viewportHeight_ = viewportHeight;
  }
  void Clear(const Camera& camera);
  void Draw(const SceneSnapshot& scene, const Camera& camera);

  // Draws one model alone at its own origin, lit from over the viewer's shoulder, without
  // shadows or fog (an icon). The target framebuffer and viewport are the caller's.
  void DrawModelAlone(const ModelData& model, const Mat4& viewProj, Vec3 eye);

  const FrameStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  // Models uploaded to the GPU so far.
  int modelsUploaded() const { return meshes_.modelCount(); }

 private:
  struct Caster {
    MeshInstance instance;
    std::uint64_t key;  // CasterKey
    Vec3 centre;
    float radius;
    // Whether its shadow may fall into this camera's view: one out of it that moves need
    // not be drawn (one at rest is, for the still layer to hold while the view moves).
    bool shadowInView;
  };
  // Per mesh: the opaque and the translucent instances and the casters by level of detail.
  struct InstanceLists {
    std::array<std::vector<MeshInstance>, kLodLevels> opaque, translucent;
    std::array<std::vector<Caster>, kLodLevels> casters;
    float nearest = 0;  // depth of the nearest opaque instance's centre
  };
  void SortInstances(const SceneSnapshot& scene, const Camera& camera, bool casters);
  struct View {
    Mat4 viewProj{1.0f};
    Vec3 eye{0};
    float pixelsAtUnitDepth = 1;
    bool casters = false;
    // The lowest floor in view: no shadow falls further than that.
    float groundY = std::numeric_limits<float>::max();
  };
  // Files one mesh into the lists it is drawn from, through `view`.
  void SortInstance(const SceneSnapshot::MeshItem& item, View& view);
  // Marks the casters whose shadow may fall on what the camera sees, at or above `groundY`.
  void FindShadowsInView(const SceneSnapshot& scene, const Mat4& viewProj, float groundY);
  void DrawShadowMap(bool lightMoved);
  // Draws the casters in the still layer, or those out of it.
  void DrawCasters(bool still);
  // Whether the casters and the light's box are exactly those the map was last drawn from.
  bool ShadowMapStillHolds();
  void SetMeshUniforms(const SceneSnapshot& scene, const Camera& camera);
  // False when an opaque floor covers the whole view.
  bool SkyMayShow(const Camera& camera) const;
  void DrawSky(const Camera& camera);
  // Draws the batches of mesh `id` whose material blends (or not) for the uploaded instances.
  void DrawBatches(int id, int lod, GLsizei instances, bool blended, bool all);
  // Uploads and draws every level's opaque instances of mesh `id` (their blending materials, or not).
  void DrawOpaque(int id, bool blended);
  void DrawLines(const SceneSnapshot& scene, const Camera& camera);

  ShaderProgram shadowShader_, skyShader_, lineShader_;
  MeshPrograms meshPrograms_;
  bool shadowedView_ = false;  // this camera's meshes look up the sun's shadow
  struct SkyUniforms {
    GLint inverseViewProj = -1, cameraPos = -1, top = -1, horizon = -1, bottom = -1;
  } sky_;
  GLint shadowViewProj_ = -1, lineViewProj_ = -1;
  std::unique_ptr<ShadowMap> shadowMap_;  // null when shadows are off
  const Camera* shadowCamera_ = nullptr;
  Mat4 lightViewProj_{1.0f};
  float shadowTexelMetres_ = 0;
  bool shadowMapValid_ = false;
  std::vector<float> casterKey_, lastCasterKey_;  // light matrix, then per mesh id its casters' matrices
  bool lightHeld_ = false;
  Vec3 heldToward_{0};
  float heldDistance_ = 0;
  ShadowLayers shadowLayers_;
  std::vector<std::uint64_t> casterKeys_, presentKeys_;
  std::vector<MeshInstance> casterSubset_;
  GLuint skyVao_ = 0;
  GpuMeshes meshes_;
  std::vector<InstanceLists> lists_;  // by mesh id
  std::vector<int> drawOrder_;
  std::vector<Mat4> seenFloors_;  // opaque planes in this camera's view
  GLuint lineVao_ = 0, lineBuffer_ = 0;
  std::vector<float> lineVertices_;
  FrameStats stats_;
  int viewportHeight_ = 720;
};

}  // namespace render_detail
}  // namespace engine
