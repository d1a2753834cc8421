#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"

namespace engine {

// Resting bodies that ride what carries them (PhysicsWorld::restingBodiesRide).
//
// Needs: the resting bodies (PhysicsWorldSleep.cpp) and the contact manifolds of the last
// step, to tell what each resting body lies on; each carrier's pose and velocities after
// the step.
// Assumes: a resting body has zero mass and sleeps; flagged kinematic as well, the solver
// gives it its velocity, so that awake bodies touching a moving pile feel it move, and
// Bullet still neither integrates it nor tests its pairs with other sleeping bodies. A
// pair the dispatcher declines (OwnPartsDispatcher) keeps its last contacts unsolved.
// Algorithm:
//   1. Before the step, a resting body whose every support is a carrier (kinematic, or
//      kCarrierMassRatio times its mass, moving or not), or a body that rides that same
//      carrier, rides it: its pose in the carrier's frame is kept, and its pair with the
//      carrier is neither tested nor solved. Supports found riding in one pass let the
//      bodies on them ride in the next, up through the pile.
//   2. After the step, each rider is put where its pose in the carrier's frame puts it,
//      with the carrier's velocity at that point. Where that velocity changed faster than
//      the rider's friction can follow under its gravity (or the carrier drops away
//      faster than it falls), every rider of that carrier is let go: woken with the
//      carrier's velocity, to slide or topple as a body does.
//   3. Anything else that wakes a resting body (a hit, a push, the game) ends its ride;
//      what lies on it wakes with it (PhysicsWorldSleep.cpp).
// A pile on a truck that drives off costs a step its riders' moves, not its contacts.
// Data structures: `scratchLiesOn` (what lies on what), the riders' own fields.

namespace {
// How much heavier than a rider a dynamic body must be to carry it without feeling it.
constexpr btScalar kCarrierMassRatio = 10;
constexpr int kMostPasses = 32;  // layers of a pile formed in one step

enum RideMark : std::uint8_t { kNone = 0, kBlocked = 1, kWaiting = 2 };

btVector3 VelocityAt(const btRigidBody& body, const btVector3& point) {
  return body.getLinearVelocity() + body.getAngularVelocity().cross(point - body.getCenterOfMassPosition());
}

bool Below(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* o = object.parent(); o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}
}  // namespace

bool PhysicsWorld::Impl::CanCarry(const BodyRecord& carrier, const BodyRecord& rider) const {
  // Also one that stands still, or rests: its riders are riding when it starts, before
  // the game's move of it reaches what lies on it.
  if (!carrier.inWorld) return false;
  return carrier.kinematic || carrier.mass >= kCarrierMassRatio * rider.mass;
}

void PhysicsWorld::Impl::FormRides() {
  std::vector<LiesOn>& edges = scratchLiesOn;
  edges.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
    const btCollisionObject* upper = Upper(*m);
    BodyRecord* u = BodyOf(upper);
    if (!u || !u->resting || u->carrier) continue;
    edges.push_back({u, BodyOf(upper == o0 ? o1 : o0), m->getContactPoint(0).m_combinedFriction});
  }
  if (edges.empty()) return;
  for (int pass = 0; pass < kMostPasses; ++pass) {
    for (const LiesOn& e : edges)
      if (!e.upper->carrier) e.upper->rideVote = nullptr, e.upper->rideMark = kNone, e.upper->rideFriction = 1e9f;
    for (const LiesOn& e : edges) {
      BodyRecord& u = *e.upper;
      if (u.carrier) continue;
      const BodyRecord* l = e.lower;
      BodyRecord* offered = nullptr;
      if (l && l->carrier) offered = l->carrier;
      else if (l && CanCarry(*l, u)) offered = const_cast<BodyRecord*>(l);
      else if (l && l->resting) u.rideMark |= kWaiting;  // it may ride in a later pass
      else u.rideMark |= kBlocked;  // static geometry, or a body that cannot carry it
      if (!offered) continue;
      if (u.rideVote && u.rideVote != offered) u.rideMark |= kBlocked;
      u.rideVote = offered;
      u.rideFriction = std::min(u.rideFriction, e.friction);
    }
    bool formed = false;
    for (const LiesOn& e : edges) {
      BodyRecord& u = *e.upper;
      if (u.carrier || u.rideMark != kNone || !u.rideVote) continue;
      StartRide(u, *u.rideVote, u.rideFriction);
      formed = true;
    }
    if (!formed) break;
  }
}

void PhysicsWorld::Impl::StartRide(BodyRecord& rider, BodyRecord& carrier, float friction) {
  btRigidBody& body = *rider.body;
  const btRigidBody& carried = *carrier.body;
  rider.carrier = &carrier;
  rider.rideOffset = carried.getWorldTransform().inverse() * body.getWorldTransform();
  rider.rideFriction = friction;
  rider.rideVelocity = VelocityAt(carried, body.getCenterOfMassPosition());
  rider.rideInScene = Below(*rider.sceneObject, *carrier.sceneObject);
  rider.rideMoved = false;
  body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  body.setLinearVelocity(rider.rideVelocity);
  body.setAngularVelocity(carried.getAngularVelocity());
  ++riderCount;
}

void PhysicsWorld::Impl::EndRide(BodyRecord& rider) {
  if (!rider.carrier) return;
  rider.carrier = nullptr;
  rider.rideMoved = false;
  btRigidBody& body = *rider.body;
  body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  --riderCount;
}

void PhysicsWorld::Impl::ReleaseRidersOf(const BodyRecord& carrier) {
  if (riderCount == 0) return;
  for (BodyRecord* r : resting)
    if (r->resting && r->carrier == &carrier) Wake(*r);
}

namespace {
// Whether a rider whose carrier's velocity at its place changed by `change` in `dt` slips.
bool Slips(const BodyRecord& rider, const btVector3& change, btScalar dt) {
  const btVector3 g(rider.worldGravity.x, rider.worldGravity.y, rider.worldGravity.z);
  const btScalar weight = g.length();
  if (weight <= SIMD_EPSILON) return !change.fuzzyZero();
  const btVector3 down = g / weight;
  const btVector3 a = change / dt;
  // In the carrier's frame it feels g - a: pressed on its support by this much...
  const btScalar pressed = weight - a.dot(down);
  if (pressed <= 0) return true;
  // ...and pulled along it by the rest, which its friction must hold.
  const btVector3 along = a - down * a.dot(down);
  return along.length() > rider.rideFriction * pressed;
}
}  // namespace

void PhysicsWorld::Impl::CarryRiders() {
  for (BodyRecord* r : resting) r->rideMoved = false;
  if (riderCount == 0) return;
  const btScalar dt = std::max(stepLength, 1e-6f);
  std::vector<BodyRecord*>& released = scratchReleased;
  released.clear();
  for (BodyRecord* r : resting) {
    if (!r->resting || !r->carrier || !r->carrier->body->isActive()) continue;
    const btRigidBody& carried = *r->carrier->body;
    const btTransform pose = carried.getWorldTransform() * r->rideOffset;
    const btVector3 v = VelocityAt(carried, pose.getOrigin());
    if (Slips(*r, v - r->rideVelocity, dt) && std::find(released.begin(), released.end(), r->carrier) == released.end())
      released.push_back(r->carrier);
  }
  for (BodyRecord* r : resting) {
    if (!r->resting || !r->carrier || !r->carrier->body->isActive()) continue;
    const btRigidBody& carried = *r->carrier->body;
    btRigidBody& body = *r->body;
    const btTransform pose = carried.getWorldTransform() * r->rideOffset;
    r->rideVelocity = VelocityAt(carried, pose.getOrigin());
    if (!(pose == body.getWorldTransform())) {
      r->previous = body.getWorldTransform() * r->toObject, r->previousReady = true;
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      dynamics.updateSingleAabb(&body);
      r->rideMoved = true;
    }
    body.setLinearVelocity(r->rideVelocity);
    body.setAngularVelocity(carried.getAngularVelocity());
  }
  const std::size_t from = scratchWoken.size();
  for (const BodyRecord* carrier : released) ReleaseRidersOf(*carrier);
  ForgetHeldImpulses(from);
}

bool PhysicsWorld::Impl::WriteRider(BodyRecord& b) {
  if (!b.resting || b.body->isActive()) return false;
  if (b.rideMoved) b.movedInStep = stepNumber, stepMoved.push_back(&b);  // for the triggers
  if (b.rideInScene) {
    // Its object moves with the carrier's, drawn where the carrier is drawn: a write would
    // set it against the carrier's drawn pose, not the simulated one.
    b.stamp = b.transform->placementStamp();
    return true;
  }
  if (!b.rideMoved) return false;
  Write(b, b.body->getWorldTransform() * b.toObject);
  b.stepWriteStamp = b.stamp;
  return true;
}

bool PhysicsWorld::Impl::RidesWithChain(const BodyRecord& b) const {
  const SceneObject* top = b.carrier->sceneObject;
  for (const SceneObject* o = b.sceneObject->parent(); o && o != top; o = o->parent())
    if (o->transform().changeStamp() > b.stamp) return false;
  return true;
}

}  // namespace engine
