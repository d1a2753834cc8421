#pragma once
// Internal to engine/physics: Bullet's dispatcher, except that a trigger a body carries
// is never tested against that body. Parts of one body do not trigger each other, so
// such a pair would only be worked out to be thrown away, every step. The pair stays in
// the broadphase's list as before.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsRecords.h"

namespace engine::detail {

class OwnPartsDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && !CarriedBy(a, b) && !CarriedBy(b, a) && !RidesOn(a, b) &&
           !RidesOn(b, a);
  }
  // A body riding its carrier moves with it: their last contacts stand, unsolved.
  bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsResponse(a, b) && !RidesOn(a, b) && !RidesOn(b, a);
  }

  // Whether the body `rider` rests on `carrier` and rides it (PhysicsWorldRide.cpp).
  static bool RidesOn(const btCollisionObject* rider, const btCollisionObject* carrier) {
    if (rider->getUserIndex() != kBodyRecord || carrier->getUserIndex() != kBodyRecord) return false;
    const auto* r = static_cast<const BodyRecord*>(rider->getUserPointer());
    return r && r->carrier && r->carrier == carrier->getUserPointer();
  }

  // Whether `trigger` is a collider object that `body`'s record carries.
  static bool CarriedBy(const btCollisionObject* trigger, const btCollisionObject* body) {
    if (trigger->getUserIndex() != kColliderRecord || body->getUserIndex() != kBodyRecord) return false;
    const auto* c = static_cast<const ColliderRecord*>(trigger->getUserPointer());
    return c && c->carrier && c->carrier == body->getUserPointer();
  }
};

}  // namespace engine::detail
