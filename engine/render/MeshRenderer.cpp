/*
 * Copies mesh and material resources into the component's own fields and keeps it listed in the
 * world's DrawableRegistry from enable to disable.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/DrawableRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshRenderer::SetMesh(const Mesh& mesh) {
  shape = mesh.shape;
  offset = mesh.offset;
  size = mesh.size;
}

void MeshRenderer::SetMaterial(const Material& material) { color = material.color; }

Mat4 MeshRenderer::MeshToWorld() const {
  // Size applies first, so it does not stretch offset: with size y 2 and offset y 1, a vertex at y
  // 0.5 lands at 2.
  Mat4 local = glm::scale(glm::translate(Mat4(1.0f), offset), size);
  return transform().localToWorld() * local;
}

void MeshRenderer::OnEnable() { world().Service<DrawableRegistry>().Add(*this); }

void MeshRenderer::OnDisable() {
  if (auto* drawables = world().FindService<DrawableRegistry>()) drawables->Remove(*this);
}

}  // namespace engine
