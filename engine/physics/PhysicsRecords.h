#pragma once
// Internal to engine/physics: what the physics world keeps for each registered component.
// Bullet types stay in this module's sources.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {
class Collider;
class HingeJoint;
class RigidBody;
class SceneObject;
class Transform;
class WheelCollider;
}  // namespace engine

namespace engine::detail {

// btCollisionObject::getUserIndex() tells which record the user pointer is.
enum RecordKind : int { kBodyRecord = 1, kColliderRecord = 2 };

// Broadphase groups: who may touch whom (triggers need a body on one side).
enum FilterGroup : int {
  kStaticGroup = 1 << 6,
  kKinematicGroup = 1 << 7,
  kDynamicGroup = 1 << 8,
  kStaticTriggerGroup = 1 << 9,
  kBodyTriggerGroup = 1 << 10,
};

struct BodyRecord;
struct VehicleRecord;

// Aligned to cache lines: the fields every step reads come first.
struct alignas(64) ColliderRecord {
  // The first cache line is what a step reads of a collider that did not change.
  Collider* component = nullptr;
  Transform* transform = nullptr;  // the component's, for as long as it lives
  // What the placement was last made from: while these, the shape and the trigger flag
  // stay, a step leaves the collider alone.
  std::uint64_t stamp = 0;  // placement stamp of its transform
  ShapeDesc desc;           // what the shape was built from
  std::uint8_t layer = 0xff;
  bool placed = false;
  bool replace = true;  // a body on its object or above came or went
  bool trigger = false;

  // Placement: part of a body, or an object of its own (static or trigger).
  BodyRecord* owner = nullptr;
  BodyRecord* carrier = nullptr;  // a trigger's body: its own colliders do not trigger it
  std::uint32_t contactNode = 0;  // in the world's ContactTracker
  SceneObject* sceneObject = nullptr;  // the component's
  std::uint64_t id = 0;
  std::size_t slot = 0;  // index in the world's list
  std::shared_ptr<btCollisionShape> shape;  // shared with colliders of the same size
  Vec3 scale{1, 1, 1};
  int childIndex = -1;
  btTransform localPose = btTransform::getIdentity();  // within the owner's object's frame
  std::unique_ptr<btCollisionObject> object;
  int objectGroup = 0;
  btTransform pose = btTransform::getIdentity();  // world pose last given to `object`
  // The component's settings count when `desc` was taken from it: while it stays, so
  // does the shape.
  std::uint32_t settingsSeen = 0;

  // Where a sync finds it: each collider's transform is watched, and the world's change
  // feed, a setting or a body coming or going puts it in the world's list of those to
  // look at in the next sync (1 + its index there; 0 while not in it).
  std::uint32_t changedAt = 0;
  std::vector<ColliderRecord*>* changed = nullptr;  // the world's: to look at in the next sync
};
static_assert(offsetof(ColliderRecord, owner) <= 64, "a collider's check must fit one cache line");

// Something the collider is placed from may have changed: the next sync looks at it.
inline void MarkChanged(ColliderRecord& c) {
  if (c.changedAt != 0) return;
  c.changed->push_back(&c);
  c.changedAt = static_cast<std::uint32_t>(c.changed->size());
}

// A body's settings as a step read them last: while they stay, the step has nothing
// to apply. Filled field by field, so that two copies compare as bytes.
struct BodySettings {
  float mass = 0, drag = 0, angularDrag = 0;
  std::uint32_t constraints = 0;
  std::uint32_t flags = 0;  // useGravity, isKinematic
  // The same bits (NaN is kept out by the caller).
  bool Same(const BodySettings& o) const {
    return Bits(mass) == Bits(o.mass) && Bits(drag) == Bits(o.drag) && Bits(angularDrag) == Bits(o.angularDrag) &&
           constraints == o.constraints && flags == o.flags;
  }
  static std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  }
};

// Aligned to cache lines: the write after a step reads and writes the first line (and
// the frame, below), the sync before a step reads the first two.
struct alignas(64) BodyRecord {
  std::unique_ptr<btRigidBody> body;
  Transform* transform = nullptr;  // the component's, for as long as it lives
  // The placement stamp at which the object was last known to be where it was written:
  // until that changes there is nothing to compare.
  std::uint64_t stamp = 0;
  // The stamp of the last write after a step. Moving a body leaves its colliders where
  // they are within it, and every collider was current when the step began: a collider
  // whose chain has seen nothing since this write is current still.
  std::uint64_t stepWriteStamp = 0;
  // Object pose as read back after the last write (exact compare finds teleports).
  Vec3 writtenPosition{0, 0, 0};
  Quat writtenRotation{1, 0, 0, 0};
  bool inWorld : 1 = false;
  bool kinematic : 1 = false;
  bool hasWritten : 1 = false;
  bool currentReady : 1 = true;  // `current` holds the pose; else the body's pose says it
  // In the list of bodies whose state before the next step must be kept (it was awake,
  // or a sync outside a step changed it).
  bool keepQueued : 1 = false;

  // The second line: what the sync before a step reads of a body that did not change.
  RigidBody* component = nullptr;
  // Settings and world gravity when ApplySettings last ran to the end; NaN never compares
  // equal in its tests, so settings holding one are never taken as unchanged.
  BodySettings seen;
  std::uint32_t seenGravity = 0;
  int layer = -1;  // last given to the body
  std::uint32_t settingsSeen = 0;  // the component's settings count when `seen` was read
  bool seenValid = false;
  bool massDirty = true;
  bool childrenDirty = true;
  bool previousReady = true;  // `previous` holds the pose; else the kept body pose says it

  // Settings last applied.
  float mass = 0;
  std::uint32_t constraints = 0;
  float drag = 0, angularDrag = 0;
  Vec3 worldGravity{0, 0, 0};
  bool applied = false;
  bool direct = false;  // the single child's shape is the body's shape
  SceneObject* sceneObject = nullptr;  // the component's
  VehicleRecord* vehicle = nullptr;
  std::vector<ColliderRecord*> children;  // index = compound child index
  int group = 0;
  int depth = 0;
  // The body's frame (its centre of mass) within its object's frame, and the other way.
  btTransform toObject = btTransform::getIdentity();
  btTransform centre = btTransform::getIdentity();
  std::uint32_t centreVersion = 0;  // a new number from the world each time `centre` changes
  // Interpolation: the object's pose before and after the last step, once worked out.
  btTransform previous = btTransform::getIdentity();
  btTransform current = btTransform::getIdentity();

  std::size_t slot = 0;  // index in the world's list
  std::unique_ptr<btCompoundShape> compound;
  std::uint32_t movedInStep = 0;  // the number of the last step that moved it
  // The change stamp its transform had right after physics last wrote it (after a step or
  // interpolated): a body below it that saw only such writes was carried, not moved.
  std::uint64_t physicsStamp = 0;
  bool interpolated = false;  // `interpolate` as the sync last read it
  // 1 + the index in the world's list of bodies to look at in the next sync; 0: not in it.
  std::uint32_t changedAt = 0;
  std::vector<BodyRecord*>* changed = nullptr;  // the world's
  // Asleep on its own, held fixed with zero mass until it wakes (PhysicsWorldSleep.cpp).
  bool resting = false;
  // Resting on a body that moves, it rides that body (PhysicsWorldRide.cpp): its pose in
  // the carrier's frame, the carrier's velocity at its place after the last step, and the
  // friction that holds it there.
  bool rideInScene = false;  // below the carrier's object: drawn with it, never written
  bool rideMoved = false;    // carried in the last step
  std::uint8_t rideMark = 0;  // the forming pass's note on its supports
  bool wokeNow = false;       // woken in this pass: its contacts' held impulses go
  float rideFriction = 0;
  BodyRecord* carrier = nullptr;
  BodyRecord* rideVote = nullptr;  // the forming pass's carrier for it
  btTransform rideOffset = btTransform::getIdentity();
  btVector3 rideVelocity{0, 0, 0};
};

// Something the body is placed from, or a setting or a request, changed: the next sync
// looks at it.
inline void MarkChanged(BodyRecord& b) {
  if (b.changedAt != 0) return;
  b.changed->push_back(&b);
  b.changedAt = static_cast<std::uint32_t>(b.changed->size());
}

// What a body was before the last step: its pose and its velocities, kept for every body
// in one list by slot, so that keeping them is one pass over one array.
// The layout is tuned for 8-byte pointers; a 32-bit build packs tighter.
static_assert(sizeof(void*) != 8 || (offsetof(BodyRecord, component) == 64 && offsetof(BodyRecord, mass) <= 128),
              "the write after a step reads one line of a body, the sync before it two");

struct BodyBefore {
  btTransform pose = btTransform::getIdentity();  // the body's (not its object's)
  btVector3 linear{0, 0, 0}, angular{0, 0, 0};
};

struct JointRecord {
  std::size_t slot = 0;  // index in the world's list
  HingeJoint* component = nullptr;
  Handle<RigidBody> ownBody;  // the body on the joint's object, as last looked up
  std::unique_ptr<btHingeConstraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  // Fields the constraint was built from.
  Vec3 anchor{0, 0, 0}, axis{0, 0, 0}, connectedAnchor{0, 0, 0};
  bool autoConfigure = true, useLimits = false, enableCollision = false;
  float minAngle = 0, maxAngle = 0;
  // The bodies' centres of mass the constraint's frames are relative to.
  btTransform centreA = btTransform::getIdentity(), centreB = btTransform::getIdentity();
  std::uint32_t centreVersionA = 0, centreVersionB = 0;  // the bodies' centreVersion with them
  bool warned = false;
};

struct WheelRecord {
  std::size_t slot = 0;  // index in the world's list
  WheelCollider* component = nullptr;
  BodyRecord* owner = nullptr;
  VehicleRecord* vehicle = nullptr;
  int index = -1;
  float lastDeltaRotation = 0;
  bool grounded = false;
  bool warned = false;
  float lastStep = 0;
};

struct VehicleRecord {
  std::size_t slot = 0;  // index in the world's list
  BodyRecord* body = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<WheelRecord*> wheels;
};

// The body record behind a collision object; null for a collider or anything else.
inline BodyRecord* BodyOf(const btCollisionObject* o) {
  return o && o->getUserIndex() == kBodyRecord ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}

// How steep a contact may be for the body above to count as lying on the one below.
inline constexpr btScalar kLiesOnSlope = 0.3f;

// The object of the pair that lies on the other, by the contact's normal (from body 1
// towards body 0); null when neither does.
inline const btCollisionObject* Upper(const btPersistentManifold& m) {
  const btScalar up = m.getContactPoint(0).m_normalWorldOnB.y();
  if (up > kLiesOnSlope) return m.getBody0();
  if (up < -kLiesOnSlope) return m.getBody1();
  return nullptr;
}

}  // namespace engine::detail
