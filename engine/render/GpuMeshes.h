#pragma once
// Meshes on the GPU, each with its own instance buffer: the five built-in shapes and the
// models loaded from files, uploaded the first time they are drawn. Every mesh shares one
// vertex layout (ModelVertex), so one program draws them all.
#include "engine/render/GlApi.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ModelData.h"

namespace engine::render_detail {

// Vertex attribute slots of the mesh programs.
enum MeshAttribute : GLuint {
  kAttrPosition = 0,
  kAttrNormal = 1,
  kAttrModel = 2,  // 4 columns: 2..5
  kAttrInstanceColor = 9,
  kAttrVertexColor = 10,
  kAttrTexcoord = 11,
};

struct MeshInstance {
  float model[16];
  float color[4];
};

struct GpuMaterial {
  Color baseColor = Color::White();
  GLuint texture = 0;  // the white texture when the material has none
  bool blend = false;
  bool doubleSided = false;
  bool textured = false;  // false: `texture` is the white one and need not be looked up
};

// Whether two materials draw alike, so that their neighbouring batches can go in one call.
inline bool SameLook(const GpuMaterial& a, const GpuMaterial& b) {
  return a.texture == b.texture && a.blend == b.blend && a.doubleSided == b.doubleSided &&
         a.baseColor.r == b.baseColor.r && a.baseColor.g == b.baseColor.g && a.baseColor.b == b.baseColor.b &&
         a.baseColor.a == b.baseColor.a;
}

struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
  // Per level of detail (MeshLod.h), its batches; level 0 is the mesh as made.
  std::vector<std::vector<ModelBatch>> lods;
  std::vector<GpuMaterial> materials;
  std::vector<GLuint> textures;  // owned
  int triangles = 0;
};

class GpuMeshes {
 public:
  GpuMeshes() = default;
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  void Init();
  // Ids: the shapes are 0..kMeshShapeCount-1, models follow in the order first drawn.
  static int ShapeId(MeshShape shape) { return static_cast<int>(shape); }
  int ModelId(const ModelData& model);
  GpuMesh& Get(int id) { return *meshes_[id]; }
  int count() const { return static_cast<int>(meshes_.size()); }
  int modelCount() const { return count() - kMeshShapeCount; }

  // Sends this frame's instances of a mesh (orphaning the old store).
  void UploadInstances(int id, const std::vector<MeshInstance>& instances);

 private:
  // With `materials`, the base colours of untextured ones go into the vertex colours when
  // no vertex is shared between materials; those come back as true in `folded`.
  std::unique_ptr<GpuMesh> Upload(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices,
                                  const std::vector<ModelBatch>& batches,
                                  const std::vector<ModelMaterial>* materials = nullptr,
                                  std::vector<bool>* folded = nullptr);
  GLuint UploadTexture(const ModelTexture& texture);

  std::vector<std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<const ModelData*, int> modelIds_;
  GLuint white_ = 0;
};

}  // namespace engine::render_detail
