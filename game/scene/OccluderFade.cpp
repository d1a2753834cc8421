#include "game/scene/OccluderFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/DrawableRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

namespace {
// Where the lines of sight end on the shopper: the feet, the chest, above the cart's tower.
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

namespace {

struct Box {
  engine::Vec3 centre, half;
};

// The unit shape's box once placed in the world, as an axis-aligned box around it.
Box WorldBox(const engine::MeshRenderer& mesh) {
  const engine::Mat4 m = mesh.MeshToWorld();
  Box b{engine::Vec3{m[3]}, {}};
  for (int axis = 0; axis < 3; ++axis)
    b.half[axis] = 0.5f * (std::abs(m[0][axis]) + std::abs(m[1][axis]) + std::abs(m[2][axis]));
  return b;
}

// Whether the segment from `from` to `to` passes through the box (slab test).
bool Crosses(const Box& b, const engine::Vec3& from, const engine::Vec3& to) {
  const engine::Vec3 d = to - from;
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    const float lo = b.centre[axis] - b.half[axis], hi = b.centre[axis] + b.half[axis];
    if (std::abs(d[axis]) < 1e-6f) {
      if (from[axis] < lo || from[axis] > hi) return false;
      continue;
    }
    float t0 = (lo - from[axis]) / d[axis], t1 = (hi - from[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

// One walk over what is drawn. A mesh crossing a line of sight fades with its object and
// the object's children (a shelf with its goods); a tall part nearer the camera along the
// ground than the shopper (height does not count, so the signs of its own aisle stay
// solid) fades alone. No physics query: watching must not change the simulation.
void OccluderFade::MarkInTheWay(const engine::SceneObject& shopper) {
  const engine::Vec3 eye = transform().position(), look = transform().forward(), feet = shopper.transform().position();
  engine::Vec3 ahead{look.x, 0, look.z};
  const bool level = glm::length(ahead) > 1e-3f;  // looking straight down, nothing looms
  if (level) ahead = glm::normalize(ahead);
  const float limit = glm::dot(feet - eye, ahead) - 1.5f;
  auto nearer = [&](const engine::Vec3& p) { return level && glm::dot(p - eye, ahead) < limit; };
  world().Service<engine::DrawableRegistry>().ForEach([&](const engine::DrawableRegistry::Entry& e) {
    if (e.kind == engine::DrawableRegistry::Kind::Mesh) {
      auto* mesh = static_cast<engine::MeshRenderer*>(e.component);
      if (mesh->sceneObject().IsChildOf(&shopper)) return;
      const Box box = WorldBox(*mesh);
      if (box.centre.y + box.half.y > tallAbove && nearer(box.centre)) Mark(mesh, &Faded::mesh);
      for (float h : kAimHeights)
        if (Crosses(box, eye, feet + engine::Vec3{0, h, 0})) {
          MarkInWay(mesh->sceneObject());
          break;
        }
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
  if (shopper && glm::length(shopper->transform().position() - transform().position()) <= followDistance)
    MarkInTheWay(*shopper);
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
