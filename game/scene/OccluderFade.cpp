#include "game/scene/OccluderFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawableRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

namespace {
// Points on the shopper the rays aim at: the feet, the chest and above the cart's tower.
constexpr float kAimHeights[] = {0.3f, 1.3f, 2.6f};
}  // namespace

void OccluderFade::OnAfterUpdate() {
  if (!world().HasHooks(engine::FramePhase::Draw)) return;
  Fade(world().clock().frameDeltaTime());
}

template <class Part>
void OccluderFade::Mark(Part* part, engine::Handle<Part> Faded::*member) {
  for (auto& f : faded_)
    if ((f.*member).get() == part) {
      f.inWay = true;
      return;
    }
  Faded f;
  f.*member = part;
  f.baseAlpha = part->color.a;
  f.inWay = true;
  faded_.push_back(f);
}

void OccluderFade::MarkInWay(engine::SceneObject& object) {
  for (auto* mesh : object.GetComponentsInChildren<engine::MeshRenderer>()) Mark(mesh, &Faded::mesh);
  for (auto* text : object.GetComponentsInChildren<engine::TextLabel3D>()) Mark(text, &Faded::text);
}

void OccluderFade::MarkTallNearParts(const engine::Vec3& shopper) {
  // Nearness along the ground in the direction the camera looks, so that height does not
  // count: what stands level with the shopper (the signs of its aisle) stays solid.
  const engine::Vec3 eye = transform().position(), look = transform().forward();
  engine::Vec3 ahead{look.x, 0, look.z};
  if (glm::length(ahead) < 1e-3f) return;  // looking straight down: nothing looms
  ahead = glm::normalize(ahead);
  const float limit = glm::dot(shopper - eye, ahead) - 1.5f;
  const engine::SceneObject* player = target.get();
  auto nearer = [&](const engine::Vec3& p) { return glm::dot(p - eye, ahead) < limit; };
  world().Service<engine::DrawableRegistry>().ForEach([&](const engine::DrawableRegistry::Entry& e) {
    if (e.kind == engine::DrawableRegistry::Kind::Mesh) {
      auto* mesh = static_cast<engine::MeshRenderer*>(e.component);
      if (player && mesh->sceneObject().IsChildOf(player)) return;
      const engine::Mat4 m = mesh->MeshToWorld();
      const engine::Vec3 centre{m[3]};
      // Half the height of the unit shape's box once placed in the world.
      const float halfHeight = 0.5f * (std::abs(m[0][1]) + std::abs(m[1][1]) + std::abs(m[2][1]));
      if (centre.y + halfHeight > tallAbove && nearer(centre)) Mark(mesh, &Faded::mesh);
    } else if (e.kind == engine::DrawableRegistry::Kind::Label) {
      auto* text = static_cast<engine::TextLabel3D*>(e.component);
      const engine::Vec3 at = text->transform().position();
      if (at.y > tallAbove && nearer(at)) Mark(text, &Faded::text);
    }
  });
}

void OccluderFade::Fade(float dt) {
  for (auto& f : faded_) f.inWay = false;
  engine::SceneObject* shopper = target.get();
  if (shopper && glm::length(shopper->transform().position() - transform().position()) > followDistance)
    shopper = nullptr;
  if (shopper) {
    auto& physics = world().Service<engine::PhysicsWorld>();
    const engine::Vec3 eye = transform().position();
    for (float h : kAimHeights) {
      const engine::Vec3 aim = shopper->transform().position() + engine::Vec3{0, h, 0};
      const float distance = glm::length(aim - eye);
      if (distance < 1e-3f) continue;
      const engine::Ray ray{eye, (aim - eye) / distance};
      for (const auto& hit : physics.RaycastAll(ray, distance, engine::kAllLayers, engine::QueryTriggers::Ignore)) {
        auto* collider = hit.collider.get();
        if (!collider || collider->sceneObject().IsChildOf(shopper)) continue;
        MarkInWay(collider->sceneObject());
      }
    }
    MarkTallNearParts(shopper->transform().position());
  }
  const float step = fadeSeconds > 0 ? dt / fadeSeconds : 1.0f;
  for (auto& f : faded_) {
    const float goal = f.inWay ? fadedAlpha : 1.0f;
    f.factor = f.factor < goal ? std::min(goal, f.factor + step) : std::max(goal, f.factor - step);
    if (auto* m = f.mesh.get()) m->color.a = f.baseAlpha * f.factor;
    if (auto* t = f.text.get()) t->color.a = f.baseAlpha * f.factor;
  }
  std::erase_if(faded_, [](const Faded& f) { return (!f.mesh && !f.text) || (!f.inWay && f.factor >= 1.0f); });
}

float OccluderFade::FactorOf(const engine::SceneObject& object) const {
  for (const auto& f : faded_) {
    const engine::Component* part = f.mesh ? static_cast<const engine::Component*>(f.mesh.get()) : f.text.get();
    if (part && &part->sceneObject() == &object) return f.factor;
  }
  return 1;
}
