#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"

namespace engine {

// Bodies that sleep alone (PhysicsWorld::bodiesSleepAlone).
//
// Needs: each dynamic body's time at rest (Bullet's deactivation time, which grows while
// its speeds stay under its sleeping thresholds); the broadphase's pairs and the contact
// manifolds of the last step.
// Assumes: Bullet treats a body of zero mass as static: it joins no island, the solver
// holds it fixed, and a pair of two bodies that are not active is not looked at. A body
// stays in the world's list of moving bodies when its mass changes, so restoring the mass
// makes it move again.
// Algorithm, before each step (after the sync, so that the game's moves, pushes and
// settings are in):
//   1. A resting body that anything woke (a teleport, a push, a changed setting, a drive)
//      gets its mass back.
//   2. A resting body wakes when an awake body whose box overlaps its own moves towards
//      it over twice as fast as that body may sleep (one rocking at the threshold does
//      not keep waking its neighbours), and could move it faster than it sleeps itself:
//      mass times speed above its own mass times its sleeping speed (kinematic bodies
//      always could); a body so hit wakes what it touches, as a blow carries on into
//      what the struck part of a heap leans on.
//   3. A resting body wakes when what it lies on moves faster than it may sleep, or when
//      an awake body pushes it (not lying on it) twice as hard as would start it moving; and
//      whatever rests on a body that woke wakes with it, upward through the pile, so that
//      nothing hangs in the air once its support moves.
//   4. What woke forgets the impulses its contacts took while it was held fixed (warm
//      started, they would throw it out of the heap). A body that has been at rest for
//      sleepAfter seconds rests: its speeds are cleared and its mass set to zero until it
//      wakes.
// A resting pile costs a step nothing; a body landing on it wakes the few it hits
// and what lies on them, instead of the whole heap it touches.
// Data structures: `resting` (the resting bodies, each with its flag), `scratchWoken`.

namespace {
// How much faster than it may sleep a body must go to wake what it runs into: one rocking
// at the threshold does not keep waking its neighbours.
constexpr btScalar kWakeSpeed = 2.0f;
// The same for a body that could carry it (PhysicsWorldRide.cpp): a little motion will do.
constexpr btScalar kHeavyMoves = 0.25f;

// The part of a velocity across the body's gravity.
btScalar Across(const btVector3& v, const BodyRecord& b) {
  const btVector3 g(b.worldGravity.x, b.worldGravity.y, b.worldGravity.z);
  if (g.fuzzyZero()) return v.length();
  const btVector3 down = g.normalized();
  return (v - down * v.dot(down)).length();
}

// Calls visit(other, manifold) for each body in touch with `own` at the last step.
template <typename Dispatcher, typename Visit>
void ForEachTouching(Dispatcher& dispatcher, const btCollisionObject* own, Visit visit) {
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const bool first = m->getBody0() == own;
    if (!first && m->getBody1() != own) continue;
    if (BodyRecord* other = BodyOf(first ? m->getBody1() : m->getBody0())) visit(*other, *m);
  }
}
}  // namespace

bool PhysicsWorld::Impl::MayRest(const BodyRecord& b) const {
  const btRigidBody& body = *b.body;
  // A vehicle's chassis keeps its mass for its wheels, and sleeps by the shared rule.
  return b.inWorld && !b.kinematic && !b.resting && !b.vehicle && body.getNumConstraintRefs() == 0 &&
         body.getActivationState() != DISABLE_DEACTIVATION && body.getDeactivationTime() > sleepAfter &&
         !b.component->pending_->Any();
}

void PhysicsWorld::Impl::Rest(BodyRecord& b) {
  btRigidBody& body = *b.body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.clearForces();
  body.setMassProps(0, btVector3(0, 0, 0));  // static for everything that touches it
  body.updateInertiaTensor();
  body.forceActivationState(ISLAND_SLEEPING);
  b.resting = true;
  resting.push_back(&b);
}

void PhysicsWorld::Impl::Wake(BodyRecord& b) {
  if (!b.resting) return;
  b.resting = false;
  EndRide(b);  // it keeps the carrier's velocity
  btRigidBody& body = *b.body;
  if (body.getInvMass() == 0) {  // ApplySettings may already have given it its mass
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
    body.setMassProps(b.mass, inertia);
    body.updateInertiaTensor();
  }
  body.activate(true);
  scratchWoken.push_back(&b);
}

void PhysicsWorld::Impl::WakeAllResting() {
  for (BodyRecord* b : resting) Wake(*b);
  resting.clear();
  scratchWoken.clear();
}

// Before the sync: pushes and settings need the body's mass.
void PhysicsWorld::Impl::WakeRestingAsked() {
  for (BodyRecord* b : resting) {
    if (!b->resting) continue;
    const bool asked =
        b->component->pending_->Any() || b->childrenDirty || b->massDirty || !SettingsOf(*b->component).Same(b->seen);
    if (asked) Wake(*b);
  }
}

bool PhysicsWorld::Impl::CouldMove(const btRigidBody& other, const BodyRecord& rested) const {
  if (!other.isActive()) return false;
  const BodyRecord* o = BodyOf(&other);
  if (!o || o->resting || rested.carrier == o) return false;
  // Only what moves towards it, and faster than it may sleep itself (a rider moves with
  // its carrier).
  btVector3 towards = rested.body->getWorldTransform().getOrigin() - other.getWorldTransform().getOrigin();
  if (towards.length2() > SIMD_EPSILON) towards.normalize();
  const btVector3 own = rested.carrier ? rested.rideVelocity : btVector3(0, 0, 0);
  // What could carry it moves it whichever way it goes: a truck's wall behind its middle
  // still pushes what stands in front of that wall.
  const btVector3 relative = other.getLinearVelocity() - own;
  const bool heavy = CanCarry(*o, rested);
  const btScalar speed = heavy ? Across(relative, rested) : relative.dot(towards);
  // One that could carry it moves it as soon as it sets off: held fixed, it would stop a
  // truck (which bobs on its springs, parked, at about that speed).
  if (speed <= (heavy ? kHeavyMoves : kWakeSpeed) * other.getLinearSleepingThreshold()) return false;
  return o->kinematic || o->mass * speed > rested.mass * rested.body->getLinearSleepingThreshold();
}

void PhysicsWorld::Impl::UpdateResting() {
  // scratchWoken holds what woke since the last pass (pushes, settings, riders let go).
  // 1. Woken by the sync (or removed from the world).
  for (BodyRecord* b : resting)
    if (b->resting && (!b->inWorld || b->body->getActivationState() != ISLAND_SLEEPING || b->body->getInvMass() != 0))
      Wake(*b);
  // 2. Something that could move it overlaps it.
  const std::size_t hitFrom = scratchWoken.size();
  if (!resting.empty()) {
    btOverlappingPairCache& pairs = *broadphase.getOverlappingPairCache();
    const int count = pairs.getNumOverlappingPairs();
    btBroadphasePair* list = count ? pairs.getOverlappingPairArrayPtr() : nullptr;
    for (int i = 0; i < count; ++i) {
      auto* o0 = static_cast<btCollisionObject*>(list[i].m_pProxy0->m_clientObject);
      auto* o1 = static_cast<btCollisionObject*>(list[i].m_pProxy1->m_clientObject);
      BodyRecord* b0 = BodyOf(o0);
      BodyRecord* b1 = BodyOf(o1);
      if (!b0 || !b1 || b0->resting == b1->resting) continue;
      BodyRecord* rested = b0->resting ? b0 : b1;
      const BodyRecord* other = b0->resting ? b1 : b0;
      if (CouldMove(*other->body, *rested)) Wake(*rested);
    }
  }
  // A hit carries on into what the hit body leans on, as it would through a heap at rest.
  const std::size_t hitTo = scratchWoken.size();
  for (std::size_t i = hitFrom; i < hitTo; ++i) WakeWhatTouches(*scratchWoken[i]);
  // 3. What moving carriers carry rides them; upward from what woke, and from what moves
  // under a resting body.
  if (!resting.empty() && ridesEnabled) FormRides();
  if (!resting.empty()) WakeWhatLiesOnMovingBodies();
  for (std::size_t next = 0; next < scratchWoken.size(); ++next) WakeWhatRestsOn(*scratchWoken[next]);
  ForgetHeldImpulses(0);
  scratchWoken.clear();
  // 4. At rest long enough.
  // Most bodies rest or are kinematic: their flags rule them out without the call.
  for (auto& b : bodies)
    if (b->inWorld && !b->kinematic && !b->resting && MayRest(*b)) Rest(*b);
  std::erase_if(resting, [](const BodyRecord* b) { return !b->resting; });
}

void PhysicsWorld::Impl::WakeWhatLiesOnMovingBodies() {
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    BodyRecord* b0 = BodyOf(m->getBody0());
    BodyRecord* b1 = BodyOf(m->getBody1());
    if (!b0 || !b1 || b0->resting == b1->resting) continue;
    BodyRecord* rested = b0->resting ? b0 : b1;
    const BodyRecord* other = b0->resting ? b1 : b0;
    if (!other->body->isActive() || rested->carrier == other) continue;
    const btScalar sleepSpeed = rested->body->getLinearSleepingThreshold();
    const btCollisionObject* upper = Upper(*m);
    const btVector3 own = rested->carrier ? rested->rideVelocity : btVector3(0, 0, 0);
    if (upper == rested->body.get()) {
      // What it lies on moves (and does not carry it).
      const btVector3 relative = other->body->getLinearVelocity() - own;
      const bool heavy = CanCarry(*other, *rested);
      if ((heavy ? Across(relative, *rested) : relative.length()) > (heavy ? kHeavyMoves : 1.0f) * sleepSpeed)
        Wake(*rested);
      continue;
    }
    // Pushed harder than would start it moving (a body held fixed takes whatever the push
    // needs, so this is the push); of a body lying on it, only what drags it sideways.
    const bool weight = upper == other->body.get();
    btScalar impulse = 0;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      impulse += std::abs(pt.m_appliedImpulseLateral1) + std::abs(pt.m_appliedImpulseLateral2);
      if (!weight) impulse += std::abs(pt.m_appliedImpulse);
    }
    if (impulse > kWakeSpeed * rested->mass * sleepSpeed) Wake(*rested);
  }
}

void PhysicsWorld::Impl::ForgetHeldImpulses(std::size_t from) {
  if (from >= scratchWoken.size()) return;
  for (std::size_t i = from; i < scratchWoken.size(); ++i) scratchWoken[i]->wokeNow = true;
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const BodyRecord* b0 = BodyOf(m->getBody0());
    const BodyRecord* b1 = BodyOf(m->getBody1());
    if (!(b0 && b0->wokeNow) && !(b1 && b1->wokeNow)) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      btManifoldPoint& pt = m->getContactPoint(k);
      pt.m_appliedImpulse = pt.m_appliedImpulseLateral1 = pt.m_appliedImpulseLateral2 = 0;
    }
  }
  for (std::size_t i = from; i < scratchWoken.size(); ++i) scratchWoken[i]->wokeNow = false;
}

void PhysicsWorld::Impl::WakeWhatTouches(const BodyRecord& hit) {
  ForEachTouching(dispatcher, hit.body.get(), [&](BodyRecord& other, const btPersistentManifold&) {
    if (other.resting && other.vehicle == nullptr && other.carrier != &hit) Wake(other);
  });
}

void PhysicsWorld::Impl::WakeWhatRestsOn(const BodyRecord& support) {
  ForEachTouching(dispatcher, support.body.get(), [&](BodyRecord& other, const btPersistentManifold& m) {
    if (!other.resting || other.carrier == &support) return;  // riders ride on
    if (Upper(m) == other.body.get()) Wake(other);
  });
}

}  // namespace engine
