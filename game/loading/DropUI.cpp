/*
 * Turns the three drag events into a preview object: the begin makes the copy and finds its line,
 * later drags cast a ray and move both, and the end hides the line and hands the copy to physics.
 * TempObject and line carry the state between the events and are checked at each use, since their
 * objects may have gone.
 */
#include "game/loading/DropUI.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kHover = 3;
constexpr const char* kNoRayTag = "NoRay";
}  // namespace

bool DropUI::PointerRay(engine::Ray& out) {
  engine::Camera* camera = engine::Camera::Main(world());
  if (!camera) return false;
  // The platform's pointer, not the position the event carries.
  const engine::Vec2 p = world().Service<engine::Input>().pointerPosition();
  out = camera->ScreenPointToRay({p.x, p.y, 0});
  return true;
}

void DropUI::OnBeginDrag(const engine::PointerEvent&) {
  engine::SceneObject* tmpl = TargerObject.get();
  if (!tmpl) return;
  engine::SceneObject* copy = world().Instantiate(*tmpl);
  TempObject = copy;
  // Also clears the line of an earlier drag when no copy could be made.
  line = copy ? copy->GetComponent<engine::LineRenderer>() : nullptr;
  PointerRay(ray);
}

void DropUI::OnDrag(const engine::PointerEvent&) {
  if (!PointerRay(ray)) return;
  hitInfo = world().Service<engine::PhysicsWorld>().Raycast(ray);
  // On a miss or a refused surface the copy stays at its last place.
  if (!hitInfo || !hitInfo->collider || hitInfo->collider->sceneObject().CompareTag(kNoRayTag)) return;
  engine::SceneObject* copy = TempObject.get();
  if (!copy) return;
  // A hit at height 2 puts the copy at height 5.
  copy->transform().SetPosition(hitInfo->point + engine::Vec3{0, kHover, 0});
  if (auto* l = line.get()) l->SetPositions({copy->transform().position(), hitInfo->point});
}

void DropUI::OnEndDrag(const engine::PointerEvent&) {
  if (auto* l = line.get()) l->SetEnabled(false);
  engine::SceneObject* copy = TempObject.get();
  if (!copy) return;
  // While its collider is off, the copy cannot stop the drag's own rays.
  if (auto* collider = copy->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  if (auto* body = copy->GetComponent<engine::RigidBody>()) body->useGravity = true;
}
