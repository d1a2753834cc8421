#pragma once
// Internal to engine/physics: what the physics world keeps for each registered component.
// Bullet types stay in this module's sources.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/ShapeDesc.h"

namespace engine {
class Collider;
class HingeJoint;
class RigidBody;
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

struct ColliderRecord {
  std::size_t slot = 0;  // index in the world's list
  Collider* component = nullptr;
  std::uint64_t id = 0;
  std::unique_ptr<btCollisionShape> shape;
  ShapeDesc desc;          // what the shape was built from
  Vec3 scale{1, 1, 1};
  bool trigger = false;
  // Placement: part of a body, or an object of its own (static or trigger).
  BodyRecord* owner = nullptr;
  int childIndex = -1;
  btTransform localPose = btTransform::getIdentity();  // within the owner's object's frame
  std::unique_ptr<btCollisionObject> object;
  int objectGroup = 0;
  BodyRecord* carrier = nullptr;  // a trigger's body: its own colliders do not trigger it
  btTransform pose = btTransform::getIdentity();  // world pose last given to `object`
  bool placed = false;
};

struct BodyRecord {
  std::size_t slot = 0;  // index in the world's list
  RigidBody* component = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<ColliderRecord*> children;  // index = compound child index
  bool childrenDirty = true;
  bool direct = false;  // the single child's shape is the body's shape
  bool inWorld = false;
  int group = 0;
  // Settings last applied.
  bool applied = false;
  float mass = 0;
  bool kinematic = false;
  bool gravity = true;
  std::uint32_t constraints = 0;
  float drag = 0, angularDrag = 0;
  Vec3 worldGravity{0, 0, 0};
  bool massDirty = true;
  // Object pose as read back after the last write (exact compare finds teleports).
  bool hasWritten = false;
  Vec3 writtenPosition{0, 0, 0};
  Quat writtenRotation{1, 0, 0, 0};
  // The body's frame (its centre of mass) within its object's frame, and the other way.
  btTransform centre = btTransform::getIdentity();
  btTransform toObject = btTransform::getIdentity();
  // Interpolation: the object's pose before and after the last step.
  btTransform previous = btTransform::getIdentity();
  btTransform current = btTransform::getIdentity();
  // Velocities before the last step, for the impact speed of new contacts.
  btVector3 linearBefore{0, 0, 0}, angularBefore{0, 0, 0};
  int depth = 0;
  VehicleRecord* vehicle = nullptr;
};

struct JointRecord {
  std::size_t slot = 0;  // index in the world's list
  HingeJoint* component = nullptr;
  std::unique_ptr<btHingeConstraint> constraint;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  // Fields the constraint was built from.
  Vec3 anchor{0, 0, 0}, axis{0, 0, 0}, connectedAnchor{0, 0, 0};
  bool autoConfigure = true, useLimits = false, enableCollision = false;
  float minAngle = 0, maxAngle = 0;
  // The bodies' centres of mass the constraint's frames are relative to.
  btTransform centreA = btTransform::getIdentity(), centreB = btTransform::getIdentity();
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

}  // namespace engine::detail
