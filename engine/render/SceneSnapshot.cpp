#include "engine/render/SceneSnapshot.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"

namespace engine {

void SceneSnapshot::Clear() {
  meshes.clear();
  lines.clear();
  labels.clear();
  cameras.clear();
  light = Light{};
}

void SceneSnapshot::Gather(World& world) {
  Clear();
  bool haveLight = false;
  // One walk over the flat component list is cheaper than searching the hierarchy per type.
  for (const auto& c : world.AllComponents()) {
    Component* component = c.get();
    if (component->IsDestroyed() || !component->attached() || !component->isActiveAndEnabled()) continue;
    int layer = component->sceneObject().layer();
    if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) {
      meshes.push_back({mesh->shape, layer, mesh->MeshToWorld(), mesh->color});
    } else if (auto* line = dynamic_cast<LineRenderer*>(component)) {
      if (line->positionCount() >= 2 && line->width > 0)
        lines.push_back({layer, line->WorldPositions(), line->color, line->width});
    } else if (auto* label = dynamic_cast<TextLabel3D*>(component)) {
      if (!label->text.empty()) labels.push_back({layer, label->transform().position(), label->text, label->color, label->size});
    } else if (auto* effect = dynamic_cast<ParticleEffect*>(component)) {
      for (const auto& p : effect->particles()) {
        float s = effect->SizeOf(p);
        if (s <= 0) continue;
        meshes.push_back({MeshShape::Box, layer, glm::scale(glm::translate(Mat4(1.0f), p.position), Vec3(s)), effect->color});
      }
    } else if (auto* sun = dynamic_cast<DirectionalLight*>(component); sun && !haveLight) {
      haveLight = true;
      light.towardLight = -glm::normalize(sun->transform().forward());
      light.color = Color{sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
      light.ambient = sun->ambient;
    } else if (auto* camera = dynamic_cast<Camera*>(component)) {
      cameras.push_back(camera);
    }
  }
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

}  // namespace engine
