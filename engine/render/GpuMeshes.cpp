/*
 * Turns built-in shapes and loaded models into GL buffers, textures and materials, kept in one
 * list whose index is the mesh id. Init has to run first, because it makes the white texture and
 * takes the ids that belong to the shapes; ModelId then appends a model on first sight and looks
 * it up afterwards. Both go through Upload, which builds the detail levels, may fold material
 * colours into the vertices and records the attribute layout. UploadInstances refills the instance
 * buffer of one mesh. All of this needs a current GL context, the destructor included.
 */
#include "engine/render/GpuMeshes.h"

#include <cstddef>

#include "engine/render/MeshLod.h"
#include "engine/render/ShapeGeometry.h"

namespace engine::render_detail {

namespace {

// Records the attributes in the bound vertex array against the buffer bound to GL_ARRAY_BUFFER at
// the time of the call, so both must be bound beforehand. The pointer argument is then a byte
// offset into that buffer.
void VertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
  auto attribute = [stride](GLuint slot, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(kAttrPosition, 3, offsetof(ModelVertex, position));
  attribute(kAttrNormal, 3, offsetof(ModelVertex, normal));
  attribute(kAttrVertexColor, 4, offsetof(ModelVertex, color));
  attribute(kAttrTexcoord, 2, offsetof(ModelVertex, uv));
}

void InstanceLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  auto attribute = [stride](GLuint slot, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(slot, 1);
  };
  // A matrix attribute fills four slots of four floats each: column 2 goes to slot 4, 32 bytes
  // into model.
  for (GLuint col = 0; col < 4; ++col)
    attribute(kAttrModel + col, 4, offsetof(MeshInstance, model) + col * 4 * sizeof(float));
  attribute(kAttrInstanceColor, 4, offsetof(MeshInstance, color));
}

// The base colour of each untextured material multiplied into its vertices, so that its
// batches differ from their neighbours by nothing and draw in one call. Only where every
// vertex belongs to one material's batches, at every level.
std::vector<bool> FoldBaseColours(MeshLods& lods, const std::vector<ModelMaterial>& materials) {
  // An entry stays -1 for a vertex that no batch uses, and such a vertex keeps its colour.
  std::vector<int> owner(lods.vertices.size(), -1);
  for (const auto& level : lods.levels)
    for (const auto& batch : level)
      for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
        int& o = owner[lods.indices[i]];
        // A vertex has room for one colour, so sharing it between materials rules folding out. The
        // whole model is given up here, before any colour has been changed.
        if (o >= 0 && o != batch.material) return std::vector<bool>(materials.size(), false);
        o = batch.material;
      }
  std::vector<bool> folded(materials.size(), false);
  for (std::size_t m = 0; m < materials.size(); ++m) folded[m] = materials[m].baseColorTexture < 0;
  for (std::size_t v = 0; v < lods.vertices.size(); ++v) {
    const int m = owner[v];
    if (m < 0 || m >= static_cast<int>(materials.size()) || !folded[m]) continue;
    Color& c = lods.vertices[v].color;
    const Color& base = materials[m].baseColor;
    c = {c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a};
  }
  return folded;
}

}  // namespace

GpuMeshes::~GpuMeshes() {
  for (auto& m : meshes_) {
    glDeleteVertexArrays(1, &m->vao);
    GLuint buffers[] = {m->vertexBuffer, m->indexBuffer, m->instanceBuffer};
    glDeleteBuffers(3, buffers);
    // The list may hold 0 for a texture without pixels, which glDeleteTextures ignores. The white
    // texture is not in these lists and is deleted once, below.
    if (!m->textures.empty()) glDeleteTextures(static_cast<GLsizei>(m->textures.size()), m->textures.data());
  }
  if (white_) glDeleteTextures(1, &white_);
}

void GpuMeshes::Init() {
  ModelTexture white;
  white.width = white.height = 1;
  white.pixels = {255, 255, 255, 255};
  white_ = UploadTexture(white);
  // The shapes are pushed in enum order, which is what lets ShapeId be a plain cast.
  for (int s = 0; s < kMeshShapeCount; ++s) {
    ShapeGeometry shape = ShapeGeometry::Build(static_cast<MeshShape>(s));
    std::vector<ModelVertex> vertices;
    vertices.reserve(shape.vertices.size());
    for (const auto& v : shape.vertices) vertices.push_back({v.position, v.normal, Color::White(), {0, 0}});
    // One batch covers the whole index list and uses material 0, the one pushed below.
    auto mesh = Upload(vertices, shape.indices, {{0, 0, static_cast<std::uint32_t>(shape.indices.size())}});
    // A plane has one face; it stays visible from below.
    mesh->materials.push_back({Color::White(), white_, false, s == static_cast<int>(MeshShape::Plane)});
    meshes_.push_back(std::move(mesh));
  }
}

int GpuMeshes::ModelId(const ModelData& model) {
  // Models are recognised by address, not by content, so one that is changed in place keeps its
  // first upload.
  if (auto it = modelIds_.find(&model); it != modelIds_.end()) return it->second;
  std::vector<bool> folded;
  auto mesh = Upload(model.vertices, model.indices, model.batches, &model.materials, &folded);
  // A texture without pixels still takes an entry, so that the materials' texture indices keep
  // matching.
  for (const auto& t : model.textures) mesh->textures.push_back(t.pixels.empty() ? 0 : UploadTexture(t));
  for (std::size_t i = 0; i < model.materials.size(); ++i) {
    const ModelMaterial& m = model.materials[i];
    GLuint texture = m.baseColorTexture >= 0 ? mesh->textures[m.baseColorTexture] : 0;
    // A folded colour is already in the vertices; white here keeps it from being applied twice.
    const Color base = i < folded.size() && folded[i] ? Color::White() : m.baseColor;
    mesh->materials.push_back({base, texture ? texture : white_, m.blend, m.doubleSided, texture != 0});
  }
  // Read before the push, so it is the index the new mesh will get.
  const int id = count();
  meshes_.push_back(std::move(mesh));
  modelIds_.emplace(&model, id);
  return id;
}

std::unique_ptr<GpuMesh> GpuMeshes::Upload(const std::vector<ModelVertex>& meshVertices,
                                            const std::vector<std::uint32_t>& meshIndices,
                                            const std::vector<ModelBatch>& batches,
                                            const std::vector<ModelMaterial>* materials, std::vector<bool>* folded) {
  MeshLods lods = BuildLods(meshVertices, meshIndices, batches);
  // Has to come before the vertex upload, because folding rewrites lods.vertices.
  if (materials && folded) *folded = FoldBaseColours(lods, *materials);
  const auto& vertices = lods.vertices;
  const auto& indices = lods.indices;
  auto m = std::make_unique<GpuMesh>();
  // Only the levels are moved out; the vertices and indices referenced above stay intact for the
  // uploads.
  m->lods = std::move(lods.levels);
  glGenVertexArrays(1, &m->vao);
  glGenBuffers(1, &m->vertexBuffer);
  glGenBuffers(1, &m->indexBuffer);
  glGenBuffers(1, &m->instanceBuffer);
  glBindVertexArray(m->vao);
  glBindBuffer(GL_ARRAY_BUFFER, m->vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(),
               GL_STATIC_DRAW);
  VertexLayout();
  // The vertex array remembers the element buffer binding, so this bind belongs between binding
  // the array and unbinding it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, m->instanceBuffer);
  InstanceLayout();
  glBindVertexArray(0);
  // Counted from the indices passed in, not from those BuildLods returned.
  m->triangles = static_cast<int>(meshIndices.size() / 3);
  return m;
}

GLuint GpuMeshes::UploadTexture(const ModelTexture& t) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
  // The minifying filter below reads mipmaps; without them the texture would be incomplete and
  // could not be sampled properly.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

void GpuMeshes::UploadInstances(int id, const std::vector<MeshInstance>& instances) {
  GpuMesh& mesh = *meshes_[id];
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
  // The null upload gives the buffer a fresh store, so the driver need not wait for draws still
  // reading the old one. The buffer name stays the same, so the layout recorded in the vertex
  // array still holds.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

}  // namespace engine::render_detail
