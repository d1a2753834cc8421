/*
 * Applies UpPhysics before the switch adds a second force, so y totals 196.2 for Up and 98.1 - 981
 * = -882.9 for Down.
 */
#include "game/shopping/PhysisControl.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

void PhysisControl::OnPhysicsStep() {
  auto* body = sceneObject().GetComponent<engine::RigidBody>();
  if (!body) return;
  body->AddForce(UpPhysics);
  switch (toward) {
    case Toward::Up:
    case Toward::Default: body->AddForce(UpPhysics); break;
    case Toward::Down: body->AddForce(DownPhysics); break;
  }
}
