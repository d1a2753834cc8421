/*
 * Flattens the world's drawables into plain per-frame lists, so that drawing need not visit the
 * mesh, line, label, particle or light components again. Gather empties the lists, walks the
 * registry once, and casts each component to the type its kind names, which must therefore match.
 * Meshes go through AddMesh, which resolves model paths using a cache that outlives the frame.
 * Cameras are kept as bare pointers and sorted last.
 */
#include "engine/render/SceneSnapshot.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawableRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"

namespace engine {

namespace {
constexpr float kMissingModelBox = 0.3f;  // side of the magenta box that stands in for a broken model
constexpr Color kMissingModelColor{1, 0, 1, 1};
}  // namespace

void SceneSnapshot::AddMesh(const MeshRenderer& mesh, int layer) {
  if (mesh.model.empty()) {
    meshes.push_back({mesh.shape, layer, mesh.MeshToWorld(), mesh.color, nullptr, mesh.castShadows});
    return;
  }
  auto it = models_.find(mesh.model);
  if (it == models_.end()) {
    auto loaded = LoadModel(mesh.model);  // logs a failure, once per file
    it = models_.emplace(mesh.model, loaded ? loaded.value() : nullptr).first;
  }
  if (it->second) {
    // The item holds a bare pointer; the shared pointer in models_ keeps the model alive, which is
    // why Clear leaves that map alone.
    meshes.push_back({mesh.shape, layer, mesh.MeshToWorld(), mesh.color, it->second.get(), mesh.castShadows});
    return;
  }
  // The offset is applied in the object's own space, then the scale: a size of (1, 2, 1) gives
  // factors of (0.3, 0.6, 0.3).
  Mat4 box = glm::scale(glm::translate(mesh.transform().localToWorld(), mesh.offset), mesh.size * kMissingModelBox);
  meshes.push_back({MeshShape::Box, layer, box, kMissingModelColor, nullptr, mesh.castShadows});
}

void SceneSnapshot::Clear() {
  meshes.clear();
  lines.clear();
  labels.clear();
  cameras.clear();
  // Back to the defaults, so a world without a directional light is still lit.
  light = Light{};
}

void SceneSnapshot::Gather(World& world) {
  Clear();
  auto* drawables = world.FindService<DrawableRegistry>();
  if (!drawables) return;  // nothing was ever enabled to draw
  bool haveLight = false;
  drawables->ForEach([&](const DrawableRegistry::Entry& e) {
    Component* component = e.component;
    if (!component) return;
    const int layer = component->sceneObject().layer();
    switch (e.kind) {
      case DrawableRegistry::Kind::Mesh: {
        AddMesh(*static_cast<MeshRenderer*>(component), layer);
        break;
      }
      case DrawableRegistry::Kind::Line: {
        auto* line = static_cast<LineRenderer*>(component);
        if (line->positionCount() >= 2 && line->width > 0)
          lines.push_back({layer, line->WorldPositions(), line->color, line->width});
        break;
      }
      case DrawableRegistry::Kind::Label: {
        auto* label = static_cast<TextLabel3D*>(component);
        if (!label->text.empty())
          labels.push_back({layer, label->transform().position(), label->text, label->color, label->size,
                            label->outlineWidth, label->outlineColor, label->dropShadow});
        break;
      }
      case DrawableRegistry::Kind::Particles: {
        auto* effect = static_cast<ParticleEffect*>(component);
        for (const auto& p : effect->particles()) {
          float s = effect->SizeOf(p);
          if (s <= 0) continue;
          // Particle positions are taken as world coordinates: the effect's own transform is not
          // applied.
          meshes.push_back({MeshShape::Box, layer, glm::scale(glm::translate(Mat4(1.0f), p.position), Vec3(s)),
                            effect->color, nullptr, false});
        }
        break;
      }
      case DrawableRegistry::Kind::Light: {
        // The first light the registry yields wins; later ones are ignored.
        if (haveLight) break;
        haveLight = true;
        auto* sun = static_cast<DirectionalLight*>(component);
        // Forward is the way the light travels, so it is negated: a sun shining along (0, -1, 0)
        // gives (0, 1, 0).
        light.towardLight = -glm::normalize(sun->transform().forward());
        // Intensity is folded in here and scales only the direct light, not the two ambient
        // colours.
        light.color = Color{sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
        light.ambient = sun->ambient;
        light.groundAmbient = sun->groundAmbient;
        light.shadows = sun->shadows;
        light.shadowStrength = sun->shadowStrength;
        light.shadowDistance = sun->shadowDistance;
        break;
      }
      case DrawableRegistry::Kind::Camera:
        cameras.push_back(static_cast<Camera*>(component));
        break;
    }
  });
  // Lower depths draw first, and the stable sort keeps registry order among equals.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

}  // namespace engine
