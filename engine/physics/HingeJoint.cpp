/*
 * Registers the joint with the physics world while it is enabled, and reads its state through the
 * record that Add sets and Remove clears; without a constraint the angle reads as 0.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool HingeJoint::jointed() const { return *record_ && (*record_)->constraint; }

float HingeJoint::angle() const {
  if (!jointed()) return 0.0f;
  return glm::degrees((*record_)->constraint->getHingeAngle());
}

void HingeJoint::OnEnable() { world().Service<PhysicsWorld>().Add(*this); }

void HingeJoint::OnDisable() {
  if (auto* physics = world().FindService<PhysicsWorld>()) physics->Remove(*this);
}

}  // namespace engine
