#include "engine/render/SceneRenderer.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneShaders.h"

namespace engine::render_detail {

namespace {

MeshInstance MakeInstance(const Mat4& model, const Color& color) {
  MeshInstance inst;
  std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  std::memcpy(inst.normal, glm::value_ptr(normal), sizeof inst.normal);
  inst.color[0] = color.r;
  inst.color[1] = color.g;
  inst.color[2] = color.b;
  inst.color[3] = color.a;
  return inst;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  glDeleteVertexArrays(1, &lineVao_);
  glDeleteBuffers(1, &lineBuffer_);
}

bool SceneRenderer::Init(std::string& error) {
  if (!meshShader_.Build(shaders::kMeshVertex, shaders::kMeshFragment, error)) return false;
  if (!lineShader_.Build(shaders::kLineVertex, shaders::kLineFragment, error)) return false;
  meshViewProj_ = meshShader_.Uniform("uViewProj");
  meshLightDir_ = meshShader_.Uniform("uLightDir");
  meshLightColor_ = meshShader_.Uniform("uLightColor");
  meshAmbient_ = meshShader_.Uniform("uAmbient");
  meshBaseColor_ = meshShader_.Uniform("uBaseColor");
  meshTexture_ = meshShader_.Uniform("uTexture");
  lineViewProj_ = lineShader_.Uniform("uViewProj");
  meshes_.Init();

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineBuffer_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void SceneRenderer::Clear(const Camera& camera) {
  switch (camera.clearFlags) {
    case CameraClear::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1.0f);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::DepthOnly:
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Nothing: break;
  }
}

void SceneRenderer::SortInstances(const SceneSnapshot& scene, const Camera& camera) {
  for (auto& l : lists_) {
    l.opaque.clear();
    l.translucent.clear();
  }
  for (const auto& item : scene.meshes) {
    if (!camera.DrawsLayer(item.layer) || item.color.a <= 0.0f) continue;
    int id = item.modelData ? meshes_.ModelId(*item.modelData) : GpuMeshes::ShapeId(item.shape);
    if (id >= static_cast<int>(lists_.size())) lists_.resize(id + 1);
    auto& list = item.color.a < 0.999f ? lists_[id].translucent : lists_[id].opaque;
    list.push_back(MakeInstance(item.model, item.color));
  }
}

void SceneRenderer::DrawBatches(int id, GLsizei instances, bool blended, bool all) {
  GpuMesh& mesh = meshes_.Get(id);
  glBindVertexArray(mesh.vao);
  for (const auto& batch : mesh.batches) {
    const GpuMaterial& material = mesh.materials[batch.material];
    if (!all && material.blend != blended) continue;
    if (material.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    glUniform4f(meshBaseColor_, material.baseColor.r, material.baseColor.g, material.baseColor.b,
                material.baseColor.a);
    glBindTexture(GL_TEXTURE_2D, material.texture);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * 4), instances);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(batch.indexCount / 3) * instances;
  }
}

void SceneRenderer::Draw(const SceneSnapshot& scene, const Camera& camera) {
  SortInstances(scene, camera);
  Mat4 viewProj = camera.ViewProjectionMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind outwards (right-handed cross product); seen through our left-handed view
  // that is clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  glUseProgram(meshShader_.id());
  glUniformMatrix4fv(meshViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(meshLightDir_, 1, glm::value_ptr(scene.light.towardLight));
  glUniform3f(meshLightColor_, scene.light.color.r, scene.light.color.g, scene.light.color.b);
  glUniform3f(meshAmbient_, scene.light.ambient.r, scene.light.ambient.g, scene.light.ambient.b);
  glUniform1i(meshTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  const int count = static_cast<int>(lists_.size());
  for (int id = 0; id < count; ++id) {
    const auto& opaque = lists_[id].opaque;
    if (opaque.empty()) continue;
    meshes_.UploadInstances(id, opaque);
    DrawBatches(id, static_cast<GLsizei>(opaque.size()), false, false);
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (int id = 0; id < count; ++id) {
    const auto& opaque = lists_[id].opaque;
    const auto& translucent = lists_[id].translucent;
    // Blending materials of opaque instances: their instances go up again (rare: only
    // models with glass or the like).
    bool hasBlended = false;
    for (const auto& m : meshes_.Get(id).materials) hasBlended |= m.blend;
    if (hasBlended && !opaque.empty()) {
      meshes_.UploadInstances(id, opaque);
      DrawBatches(id, static_cast<GLsizei>(opaque.size()), true, false);
    }
    if (translucent.empty()) continue;
    meshes_.UploadInstances(id, translucent);
    DrawBatches(id, static_cast<GLsizei>(translucent.size()), true, true);
  }

  glDisable(GL_CULL_FACE);
  DrawLines(scene, camera);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void SceneRenderer::DrawLines(const SceneSnapshot& scene, const Camera& camera) {
  lineVertices_.clear();
  Vec3 eye = camera.transform().position();
  auto push = [this](const Vec3& p, const Color& c) {
    lineVertices_.insert(lineVertices_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
  };
  for (const auto& line : scene.lines) {
    if (!camera.DrawsLayer(line.layer)) continue;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
      Vec3 a = line.points[i], b = line.points[i + 1];
      Vec3 along = b - a;
      Vec3 side = glm::cross(along, eye - (a + b) * 0.5f);
      float len = glm::length(side);
      if (glm::length(along) < 1e-6f || len < 1e-6f) continue;
      side *= line.width * 0.5f / len;
      for (const Vec3& p : {a - side, a + side, b + side, a - side, b + side, b - side}) push(p, line.color);
    }
  }
  if (lineVertices_.empty()) return;
  glUseProgram(lineShader_.id());
  Mat4 viewProj = camera.ViewProjectionMatrix();
  glUniformMatrix4fv(lineViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
  glBufferData(GL_ARRAY_BUFFER, lineVertices_.size() * sizeof(float), lineVertices_.data(), GL_STREAM_DRAW);
  glDepthMask(GL_TRUE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices_.size() / 7));
  ++stats_.drawCalls;
}

}  // namespace engine::render_detail
