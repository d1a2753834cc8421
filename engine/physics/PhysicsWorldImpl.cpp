#include "engine/physics/PhysicsWorldImpl.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

using bt::ToBt;
using bt::ToVec3;

btTransform detail::RelativePose(const SceneObject& object, const SceneObject& ancestor, const Vec3& localOffset) {
  if (&object == &ancestor)  // the usual case: collider and body on one object
    return btTransform(btQuaternion::getIdentity(), ToBt(localOffset * ancestor.transform().lossyScale()));
  Mat4 m = glm::translate(Mat4(1.0f), localOffset);
  Quat rotation = QuatIdentity();
  for (const SceneObject* o = &object; o && o != &ancestor; o = o->parent()) {
    const Transform& t = o->transform();
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    m = local * m;
    rotation = t.localRotation() * rotation;
  }
  const Vec3 scaled = ancestor.transform().lossyScale() * Vec3(m[3]);
  return btTransform(ToBt(glm::normalize(rotation)), ToBt(scaled));
}

namespace {
int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

namespace {
// Bullet writes into whatever its allocator returns: a failed allocation becomes an
// exception instead of a write through a null pointer.
void* AllocateOrThrow(std::size_t size) {
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
void* AllocateAlignedOrThrow(std::size_t size, int alignment) {
  void* p = nullptr;
  if (posix_memalign(&p, std::max<std::size_t>(alignment, sizeof(void*)), size) == 0 && p) return p;
  throw std::bad_alloc();
}
// Before the first world's members allocate; the same for every world after it.
World& InstallAllocators(World& w) {
  static const bool installed = [] {
    btAlignedAllocSetCustom(AllocateOrThrow, std::free);
    btAlignedAllocSetCustomAligned(AllocateAlignedOrThrow, std::free);
    return true;
  }();
  (void)installed;
  return w;
}
}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(InstallAllocators(w)) {
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  // Only what is awake moves its box in the broadphase; whatever places an object that is
  // asleep or static updates its box itself (PlaceCollider, FollowTransform).
  dynamics.setForceUpdateAllAabbs(false);
  layerFilter.ignored = ignoredLayers;
  feedReader = world.changes().AddReader();
}

// Pairs are filtered when they form: re-adding an object forms its pairs again.
void PhysicsWorld::Impl::Refilter(btCollisionObject& object, int group) {
  if (!object.getBroadphaseHandle()) return;
  // Added again while static, a resting body would leave the world's moving bodies.
  if (object.getUserIndex() == kBodyRecord) Wake(*static_cast<BodyRecord*>(object.getUserPointer()));
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    dynamics.removeRigidBody(body);
    dynamics.addRigidBody(body, group, MaskFor(group));
  } else {
    dynamics.removeCollisionObject(&object);
    dynamics.addCollisionObject(&object, group, MaskFor(group));
  }
}

void PhysicsWorld::Impl::RefilterAll() {
  // Sleeping bodies wake to find what they may touch now.
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    Refilter(*b->body, b->group);
    if (!b->kinematic) b->body->activate(true);
  }
  for (auto& c : colliders)
    if (c->object) Refilter(*c->object, c->objectGroup);
}

void PhysicsWorld::Impl::SyncLayer(btCollisionObject& object, int group, int layer) {
  if (object.getUserIndex2() == layer) return;
  object.setUserIndex2(layer);
  Refilter(object, group);
}

BodyRecord* PhysicsWorld::Impl::NearestBody(const SceneObject& object) const {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    auto it = bodyByObject.find(o);
    if (it != bodyByObject.end()) return it->second;
  }
  return nullptr;
}

// Tear down in dependency order: joints and vehicles refer to bodies, and everything
// refers to the world.
PhysicsWorld::Impl::~Impl() {
  for (auto& j : joints)
    if (j->constraint) dynamics.removeConstraint(j->constraint.get());
  for (auto& v : vehicles) dynamics.removeAction(v->vehicle.get());
  for (auto& c : colliders) {
    if (c->object) dynamics.removeCollisionObject(c->object.get());
    c->transform->RemoveWatch();
  }
  for (auto& b : bodies) {
    if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    b->transform->RemoveWatch();
  }
  world.changes().RemoveReader(feedReader);
  for (auto& j : joints) *j->component->record_ = nullptr, j->constraint.reset();
  for (auto& w : wheels) *w->component->record_ = nullptr;
  vehicles.clear();
  for (auto& c : colliders) *c->component->record_ = nullptr, c->object.reset();
  for (auto& b : bodies) *b->component->record_ = nullptr, b->body.reset();
  joints.clear();
  wheels.clear();
  bodies.clear();
  colliders.clear();
}

ColliderRecord* PhysicsWorld::Impl::Resolve(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderRecord) return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyRecord) return nullptr;
  auto* b = static_cast<BodyRecord*>(object->getUserPointer());
  if (b->children.empty()) return nullptr;
  if (b->direct) return b->children.front();
  if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) return b->children[childIndex];
  return nullptr;
}

btTransform PhysicsWorld::Impl::ColliderWorldPose(const ColliderRecord& c) const {
  const Transform& t = *c.transform;
  const Quat r = t.rotation();
  const Vec3 p = t.position() + r * (c.desc.center * c.scale);
  return btTransform(ToBt(r), ToBt(p));
}

// Where a collider is right now in the simulation (bodies move it between syncs).
btTransform PhysicsWorld::Impl::SimulatedPose(const ColliderRecord& c) const {
  if (c.owner && c.owner->body) return c.owner->body->getWorldTransform() * c.owner->toObject * c.localPose;
  return c.pose;
}

// --- one sync --------------------------------------------------------------------------
void PhysicsWorld::Impl::ReplaceCollidersBelow(const SceneObject& object) {
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<Collider*>(component.get()))
      if (ColliderRecord* c = *collider->record_) c->replace = true, MarkChanged(*c);
  for (std::size_t i = 0; i < object.childCount(); ++i) ReplaceCollidersBelow(*object.child(i));
}

void PhysicsWorld::Impl::NoticeChanges() {
  world.changes().Read(feedReader, [this](const ChangeFeed::Entry& e) {
    // Physics' own write of a body moves nothing within it: its parts on its own object
    // are left alone (what is below it, and the body itself, are looked at).
    const bool ownWrite = e.kinds == change::kMoved && e.writers == change::kByPhysics;
    // A tower of objects each moved lists every one: the walk from the lowest covers all.
    if (!world.changes().AncestorListedInRead(*e.transform)) MarkRecordsBelow(e.transform->sceneObject(), ownWrite);
  });
}

void PhysicsWorld::Impl::MarkRecordsBelow(const SceneObject& object, bool ownWrite) {
  // Only branches with watches below them; only objects with watches of their own.
  // `ownWrite` goes down to the children that physics alone moved too (a pile's goods
  // under the truck that carries them): no chain above them changed otherwise.
  std::uint32_t below = 0;
  const std::uint32_t watched = object.transform().watchedBelow();
  for (const auto& child : object.childList()) {
    if (below == watched) return;  // the rest of the branch holds none
    if (const std::uint32_t n = child->transform().watchedBelow()) {
      below += n;
      MarkRecordsBelow(*child, ownWrite && world.changes().OnlyMovedBy(child->transform(), change::kByPhysics));
    }
  }
  if (watched == below) return;
  for (const auto& component : object.components()) {
    if (auto* collider = SceneObject::As<Collider>(*component)) {
      ColliderRecord* c = *collider->record_;
      if (c && !(ownWrite && c->owner && c->owner->sceneObject == &object)) MarkChanged(*c);
    } else if (auto* body = SceneObject::As<RigidBody>(*component)) {
      if (BodyRecord* b = *body->record_) MarkChanged(*b);
    }
  }
}

bool PhysicsWorld::Impl::Unchanged(const ColliderRecord& c, std::uint64_t stamp, int layer) {
  if (!c.placed || c.replace || c.layer != static_cast<std::uint8_t>(layer) || c.component->isTrigger != c.trigger ||
      (c.component->settingsVersion() != c.settingsSeen && !c.component->Describes(c.desc)))
    return false;
  if (c.stamp == stamp) return true;
  if (!c.owner) return false;
  // A part of a body: moving the body leaves it where it is within it. So does any move
  // of a part on the body's own object, which sits at its centre, scaled as the object.
  return c.owner->stepWriteStamp == stamp ||
         (c.owner->sceneObject == c.sceneObject && c.transform->lossyScale() == c.scale);
}

PhysicsWorld::SyncCounts PhysicsWorld::lastSync() const { return impl_->syncCounts; }

// The sync: the scene's changes into the simulation, before each step and before a query.
//
// Needs: every collider and body placed where its object is (static and kinematic ones
// moved by the game, dynamic ones teleported), with its current layer, shape and settings;
// before a step, each body's pose and velocities as the step finds them (interpolation).
// Assumes: transforms do not change during a sync; every record's transform is watched, so
// the world's change feed lists each move, reparenting, layer change and settings write
// on or above it; forces and other requests mark their body themselves; a body whose
// Bullet body is asleep and that nothing changed is as the step before left it.
// Algorithm:
//   1. Give new bodies their Bullet bodies (colliders look for them).
//   2. Read the change feed: mark the colliders and bodies on or below each listed
//      transform (watch counts skip the branches without any).
//   3. Place again the marked colliders whose stamp, layer, shape or trigger flag changed,
//      in list order, which decides the order of the simulation's pairs.
//   4. Sync the marked bodies, and before a step those awake when the last one began, in
//      list order: their depth for the write-back's order, their shape, settings and
//      layer, the game's moves (physics' own write-back is no move), queued forces, and
//      what the step starts from.
//   5. Wake what rests beside moved statics; joints and vehicles follow their bodies.
// Data structures: `changed` and `changedBodies` (marked since the last sync, each record
// knows its index, null where removed), `keepNext` (bodies to keep before the next step),
// `toPlace` and `bodyWork` (this sync's work, kept for their room), `before` (by slot).
void PhysicsWorld::Impl::Sync(bool beforeStep) {
  // Colliders look for their bodies' Bullet bodies.
  for (BodyRecord* b : newBodies) EnsureBody(*b);
  newBodies.clear();
  NoticeChanges();
  CollectCollidersToPlace();
  changedStatics.clear();
  PlaceColliders();
  CollectBodiesToSync(beforeStep);
  for (BodyRecord* b : bodyWork) SyncBody(*b, beforeStep);
  for (ColliderRecord* c : changedStatics)
    if (c->object) WakeAround(*c->object);
  for (auto& j : joints) SyncJoint(*j);
  SyncVehicles();
}

// The marked colliders, in the order of the world's list, as when every collider was
// looked at: the order of additions to the simulation decides the order of its pairs.
void PhysicsWorld::Impl::CollectCollidersToPlace() {
  std::vector<ColliderRecord*>& work = toPlace;
  work.clear();
  for (ColliderRecord* c : changed)
    if (c) c->changedAt = 0, work.push_back(c);
  changed.clear();
  std::sort(work.begin(), work.end(),
            [](const ColliderRecord* x, const ColliderRecord* y) { return x->slot < y->slot; });
  syncCounts = {static_cast<int>(work.size()), 0};
}

void PhysicsWorld::Impl::PlaceColliders() {
  for (ColliderRecord* c : toPlace) {
    const std::uint64_t stamp = c->transform->placementStamp();
    const int layer = LayerIndex(c->transform->sceneObject().layer());
    if (Unchanged(*c, stamp, layer)) continue;  // noticed, but nothing it is placed from changed
    ++syncCounts.collidersPlaced;
    c->settingsSeen = c->component->settingsVersion();
    if (PlaceCollider(*c)) changedStatics.push_back(c);
    c->stamp = stamp;
    c->layer = static_cast<std::uint8_t>(layer);
    c->replace = false;
  }
}

// The marked bodies and, before a step, those whose state the last step may have changed;
// in the order of the world's list, as when every body was looked at.
void PhysicsWorld::Impl::CollectBodiesToSync(bool beforeStep) {
  std::vector<BodyRecord*>& work = bodyWork;
  work.clear();
  for (BodyRecord* b : changedBodies)
    if (b) work.push_back(b);
  if (beforeStep) {
    for (BodyRecord* b : keepNext) {
      b->keepQueued = false;
      if (b->changedAt == 0) work.push_back(b);
    }
    keepNext.clear();
  }
  for (BodyRecord* b : changedBodies)
    if (b) b->changedAt = 0;
  changedBodies.clear();
  std::sort(work.begin(), work.end(), [](const BodyRecord* x, const BodyRecord* y) { return x->slot < y->slot; });
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& b, bool beforeStep) {
  // Transforms do not change during a sync: the placement stamp is read once.
  const std::uint64_t stamp = b.transform->placementStamp();
  if (stamp != b.stamp) {  // moved, perhaps to another parent
    const int depth = Depth(*b.sceneObject);
    if (depth != b.depth) b.depth = depth, orderDirty = true;
  }
  if (b.childrenDirty) RebuildBodyShape(b);
  // Settings not written since they were last read are the same: nothing to compare.
  const std::uint32_t version = b.component->settingsVersion();
  if (!(b.seenValid && !b.massDirty && b.seenGravity == gravityVersion && version == b.settingsSeen)) {
    const BodySettings settings = SettingsOf(*b.component);
    if (!(b.seenValid && !b.massDirty && b.seenGravity == gravityVersion && settings.Same(b.seen)))
      ApplySettings(b, settings);
    b.settingsSeen = version;
  }
  if (b.component->interpolate != b.interpolated) b.interpolated = b.component->interpolate, interpolatedDirty = true;
  const int layer = LayerIndex(b.transform->sceneObject().layer());
  if (layer != b.layer) SyncLayer(*b.body, b.group, layer), b.layer = layer;
  if (!b.hasWritten || stamp != b.stamp) {
    if (CarriedByPhysics(b))
      b.stamp = stamp;
    else
      FollowTransform(b, stamp);
  }
  if (b.component->pending_->Any()) ApplyPending(b);
  // Nothing after this in the sync moves a body or changes its speed.
  if (beforeStep && b.inWorld) KeepBefore(b);
  // A body the step may change, or one changed outside a step, is kept before the next.
  if ((!beforeStep || !b.seenValid || (b.inWorld && b.body->isActive())) && !b.keepQueued)
    b.keepQueued = true, keepNext.push_back(&b);
}

void PhysicsWorld::Impl::KeepBefore(BodyRecord& b) {
  BodyBefore& kept = before[b.slot];
  kept.pose = b.body->getWorldTransform();
  kept.linear = b.body->getLinearVelocity();
  kept.angular = b.body->getAngularVelocity();
  b.previousReady = false;  // the kept pose says it
}

void PhysicsWorld::Impl::SortWriteOrder() {
  if (!orderDirty) return;
  // Parents first, so a child's local pose is taken against its parent's new pose; by
  // depth, and within a depth in the order of the list (a counting sort).
  std::vector<std::size_t>& starts = depthStarts;
  starts.assign(1, 0);
  for (const auto& b : bodies) {
    const std::size_t d = static_cast<std::size_t>(std::max(0, b->depth));
    if (starts.size() < d + 2) starts.resize(d + 2, 0);
    ++starts[d + 1];
  }
  for (std::size_t d = 1; d < starts.size(); ++d) starts[d] += starts[d - 1];
  writeOrder.resize(bodies.size());
  for (const auto& b : bodies) writeOrder[starts[static_cast<std::size_t>(std::max(0, b->depth))]++] = b.get();
  orderDirty = false;
  interpolatedDirty = true;
}

void PhysicsWorld::Impl::SortInterpolated() {
  if (!interpolatedDirty && !orderDirty) return;
  SortWriteOrder();
  interpolatedOrder.clear();
  for (BodyRecord* b : writeOrder)
    if (b->interpolated) interpolatedOrder.push_back(b);
  interpolatedDirty = false;
}

void PhysicsWorld::Impl::Write(BodyRecord& b, const btTransform& objectPose) {
  b.transform->SetPositionAndRotation(bt::Position(objectPose), bt::Rotation(objectPose), b.writtenPosition,
                                      b.writtenRotation);
  b.stamp = b.transform->changeStamp();  // the newest stamp: the highest along its chain
  b.physicsStamp = b.stamp;
  b.hasWritten = true;
}

bool PhysicsWorld::Impl::CarriedByPhysicsAbove(const BodyRecord& b) const {
  if (b.transform->changeStamp() > b.stamp) return false;  // its own values, or its parent, changed
  if (b.carrier && b.rideInScene) return RidesWithChain(b);
  for (const SceneObject* o = b.sceneObject->parent(); o; o = o->parent()) {
    const std::uint64_t changed = o->transform().changeStamp();
    if (changed <= b.stamp) continue;
    auto it = bodyByObject.find(o);
    if (it == bodyByObject.end()) return false;
    const BodyRecord& above = *it->second;
    if (!above.inWorld || changed != above.physicsStamp) return false;
  }
  return true;
}

void PhysicsWorld::Impl::WriteBack() {
  SortWriteOrder();
  const ChangeFeed::WriterScope writer(world.changes(), change::kByPhysics);
  ++stepNumber;
  stepMoved.clear();
  const std::size_t count = writeOrder.size();
  for (std::size_t i = 0; i < count; ++i) {
    BodyRecord* b = writeOrder[i];
    if (!b->inWorld || b->kinematic) continue;
    b->currentReady = false;  // the body's pose says it until the body moves otherwise
    if (b->carrier && WriteRider(*b)) continue;
    const bool awake = b->body->isActive();
    if (awake) {
      b->movedInStep = stepNumber;
      stepMoved.push_back(b);
    }
    if (!awake && b->hasWritten) {
      // Asleep, so its pose is unchanged; but a parent moved by physics must not drag it.
      if (b->depth == 0) continue;
      const std::uint64_t stamp = b->transform->placementStamp();
      if (stamp == b->stamp) continue;
      const Transform& t = *b->transform;
      if (t.position() == b->writtenPosition && t.rotation() == b->writtenRotation) {
        b->stamp = stamp;
        continue;
      }
    }
    const btTransform& world = b->body->getWorldTransform();
    Write(*b, world * b->toObject);
    b->stepWriteStamp = b->stamp;
  }
  for (auto& v : vehicles)
    for (WheelRecord* w : v->wheels) {
      if (!v->body->body->isActive()) continue;  // asleep: its wheels stand as they stood
      // Refreshing the pose clears Bullet's contact flag: read it first.
      w->grounded = v->vehicle->getWheelInfo(w->index).m_raycastInfo.m_isInContact;
      v->vehicle->updateWheelTransform(w->index, false);
      w->lastDeltaRotation = v->vehicle->getWheelInfo(w->index).m_deltaRotation;
      w->lastStep = stepLength;
    }
}

}  // namespace engine
