#include "engine/physics/PhysicsWorldImpl.h"

#include <fmt/format.h>
#include <glm/gtx/quaternion.hpp>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

namespace engine {

using bt::ToBt;
using bt::ToVec3;

// --- joints ----------------------------------------------------------------------------
void PhysicsWorld::Impl::RemoveConstraint(JointRecord& j) {
  // The world holds only a raw pointer, so the constraint leaves it before being freed.
  if (j.constraint) dynamics.removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = j.b = nullptr;
}

void PhysicsWorld::Impl::SyncJoint(JointRecord& j) {
  HingeJoint& h = *j.component;
  // Looked up once: a body stays on its object until it is destroyed.
  if (!j.ownBody.alive()) j.ownBody = h.sceneObject().GetComponent<RigidBody>();
  RigidBody* own = j.ownBody.get();
  BodyRecord* a = own ? *own->record_ : nullptr;
  BodyRecord* b = nullptr;
  bool waiting = false;
  if (RigidBody* connected = h.connectedBody.get()) {
    b = *connected->record_;
    waiting = b == nullptr;  // the connected body is not simulated (yet)
  }
  if (!a || a == b || waiting || !a->inWorld || (b && !b->inWorld)) {
    if (!own && !j.warned) {  // a disabled body is waited for quietly
      Log::Warning(fmt::format("HingeJoint on '{}' needs a RigidBody on the same object", h.sceneObject().name()));
      j.warned = true;
    }
    RemoveConstraint(j);
    return;
  }
  if (j.constraint && j.a == a && j.b == b && SameSettings(j, h)) {
    // Most steps neither centre has changed: their numbers say so without comparing them.
    if (j.centreVersionA != a->centreVersion || (b && j.centreVersionB != b->centreVersion)) KeepFramesOnTheirPoints(j);
    return;
  }
  BuildJoint(j, a, b);
}

bool PhysicsWorld::Impl::SameSettings(const JointRecord& j, const HingeJoint& h) {
  return j.anchor == h.anchor && j.axis == h.axis && j.autoConfigure == h.autoConfigureConnectedAnchor &&
         (h.autoConfigureConnectedAnchor || j.connectedAnchor == h.connectedAnchor) && j.useLimits == h.useLimits &&
         j.minAngle == h.minAngle && j.maxAngle == h.maxAngle && j.enableCollision == h.enableCollision;
}

// Colliders added or removed move a body's centre of mass; the frames must stay on the
// same points of the objects, or the joint drags its bodies apart. Called once a centre's
// number changed.
void PhysicsWorld::Impl::KeepFramesOnTheirPoints(JointRecord& j) {
  BodyRecord* a = j.a;
  BodyRecord* b = j.b;
  j.centreVersionA = a->centreVersion;
  if (b) j.centreVersionB = b->centreVersion;
  const bool movedA = !(j.centreA == a->centre), movedB = b && !(j.centreB == b->centre);
  if (!movedA && !movedB) return;
  btTransform frameA = a->toObject * j.centreA * j.constraint->getFrameOffsetA();
  btTransform frameB = j.constraint->getFrameOffsetB();  // in world space without a connected body
  if (b) frameB = b->toObject * j.centreB * frameB;
  j.constraint->setFrames(frameA, frameB);
  j.centreA = a->centre;
  if (b) j.centreB = b->centre;
  a->body->activate(true);
  if (b) b->body->activate(true);
}

void PhysicsWorld::Impl::BuildJoint(JointRecord& j, BodyRecord* a, BodyRecord* b) {
  HingeJoint& h = *j.component;
  RemoveConstraint(j);

  const Vec3 scaleA = h.transform().lossyScale();
  Vec3 axis = glm::length(h.axis) > 1e-6f ? glm::normalize(h.axis) : kRight;
  btTransform frameA(ToBt(glm::rotation(kForward, axis)), ToBt(h.anchor * scaleA));
  // glm::rotation is undefined for opposite vectors.
  if (glm::dot(axis, kForward) < -0.9999f) frameA.setBasis(btMatrix3x3(btQuaternion(btVector3(0, 1, 0), SIMD_PI)));
  frameA = a->toObject * frameA;  // from the object's frame to the body's
  const btTransform worldFrame = a->body->getWorldTransform() * frameA;
  if (b) {
    btTransform frameB = b->body->getWorldTransform().inverse() * worldFrame;
    const Vec3 scaleB = b->component->transform().lossyScale();
    if (h.autoConfigureConnectedAnchor) {
      const Vec3 o = ToVec3(b->centre * frameB.getOrigin());  // in B's object frame
      h.connectedAnchor = Vec3(scaleB.x != 0 ? o.x / scaleB.x : 0, scaleB.y != 0 ? o.y / scaleB.y : 0,
                               scaleB.z != 0 ? o.z / scaleB.z : 0);
    } else {
      frameB.setOrigin(b->toObject * ToBt(h.connectedAnchor * scaleB));
    }
    j.constraint = std::make_unique<btHingeConstraint>(*a->body, *b->body, frameA, frameB);
  } else {
    j.constraint = std::make_unique<btHingeConstraint>(*a->body, frameA);
  }
  if (h.useLimits)
    j.constraint->setLimit(glm::radians(h.minAngle), glm::radians(h.maxAngle));
  dynamics.addConstraint(j.constraint.get(), !h.enableCollision);
  a->body->activate(true);
  if (b) b->body->activate(true);
  j.a = a;
  j.b = b;
  j.centreA = a->centre;
  j.centreB = b ? b->centre : btTransform::getIdentity();
  j.centreVersionA = a->centreVersion;
  j.centreVersionB = b ? b->centreVersion : 0;
  j.anchor = h.anchor;
  j.axis = h.axis;
  j.autoConfigure = h.autoConfigureConnectedAnchor;
  j.connectedAnchor = h.connectedAnchor;
  j.useLimits = h.useLimits;
  j.minAngle = h.minAngle;
  j.maxAngle = h.maxAngle;
  j.enableCollision = h.enableCollision;
}

}  // namespace engine
