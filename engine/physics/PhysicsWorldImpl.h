#pragma once
// Internal to engine/physics: the simulation behind PhysicsWorld, its definitions spread
// over PhysicsWorld*.cpp by concern (bodies, colliders, joints, wheels, contacts, queries).
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/OwnPartsDispatcher.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QuietBroadphase.h"
#include "engine/physics/ShapeCache.h"

namespace engine {

// Only this module's sources include this header.
using namespace detail;

namespace detail {

inline constexpr int kAllGroups =
    kStaticGroup | kKinematicGroup | kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;

inline int MaskFor(int group) {
  switch (group) {
    case kStaticGroup: return kDynamicGroup | kBodyTriggerGroup;
    case kKinematicGroup: return kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
    case kDynamicGroup: return kAllGroups;
    case kStaticTriggerGroup: return kKinematicGroup | kDynamicGroup | kBodyTriggerGroup;
    case kBodyTriggerGroup: return kAllGroups;
    default: return 0;
  }
}

inline int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

// Placement of `object` relative to `ancestor`'s frame (position and rotation, without the
// ancestor's scale), composed from local transforms so that it does not drift while the
// ancestor moves.
btTransform RelativePose(const SceneObject& object, const SceneObject& ancestor, const Vec3& localOffset);

// The broadphase's group test, then the layer matrix (layers live in the user index 2).
struct LayerFilter : btOverlapFilterCallback {
  const std::uint32_t* ignored = nullptr;  // 32 rows of bits
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const int l0 = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
    const int l1 = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
    return !(ignored[LayerIndex(l0)] & (1u << LayerIndex(l1)));
  }
};

// What a trigger touches, found after a step.
struct TriggerTouch {
  const btCollisionObject* other;
  int childIndex;
  ContactTracker::Contact contact;  // normal towards the trigger
};

}  // namespace detail

struct PhysicsWorld::Impl {
  enum class EventType { TriggerEnter, TriggerExit, CollisionEnter };
  struct PendingEvent {
    EventType type;
    Handle<Collider> a, b;
    ContactTracker::Contact contact;  // normal towards a
    Vec3 relativeVelocity{0, 0, 0};   // a's minus b's
  };

  World& world;
  // Shapes first: everything below refers to them.
  ShapeCache shapes;
  btEmptyShape emptyShape;  // of bodies without colliders

  btDefaultCollisionConfiguration config;
  OwnPartsDispatcher dispatcher{&config};
  QuietBroadphase broadphase{ignoredLayers};  // the layer matrix is read as objects are added
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<BodyBefore> before;  // by body slot: as each body was when the last step began
  std::vector<BodyRecord*> newBodies;  // added since the last sync, without a Bullet body yet
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  // Where physics reads the world's change feed from.
  ChangeFeed::Reader feedReader;
  // Colliders and bodies noticed to have changed since the last sync (null where one was
  // removed), and the bodies whose state before the next step must be kept again.
  std::vector<ColliderRecord*> changed;
  std::vector<BodyRecord*> changedBodies;
  std::vector<BodyRecord*> keepNext;
  std::vector<ColliderRecord*> toPlace;
  std::vector<BodyRecord*> bodyWork;  // this sync's bodies, kept for its room
  std::vector<ColliderRecord*> changedStatics;  // placed in this sync: what rests on them wakes
  SyncCounts syncCounts;  // of the last sync
  std::vector<std::unique_ptr<JointRecord>> joints;
  std::vector<std::unique_ptr<WheelRecord>> wheels;
  std::vector<std::unique_ptr<VehicleRecord>> vehicles;
  std::unordered_map<std::uint64_t, ColliderRecord*> colliderById;
  std::unordered_map<const SceneObject*, BodyRecord*> bodyByObject;
  ContactTracker contacts;
  std::vector<PendingEvent> events;
  std::vector<ContactTracker::Event> scratchBegan, scratchEnded;
  std::vector<std::shared_ptr<Component>> scratchComponents;
  std::unordered_map<const char*, std::array<std::string, 3>> callbackNames;  // by TypeName()
  std::vector<BodyRecord*> writeOrder;
  std::vector<BodyRecord*> interpolatedOrder;  // those of writeOrder that interpolate
  bool interpolatedDirty = true;
  std::vector<std::size_t> depthStarts;  // the sort's room, kept between sorts
  std::vector<ColliderRecord*> scratchColliders;
  // Triggers are told what they hold after the step, from where things ended up: Bullet's
  // manifolds describe where they were when the step began.
  std::vector<ColliderRecord*> triggerObjects;  // placed triggers, each its own object
  struct TriggerHit {
    ColliderRecord* trigger;
    ColliderRecord* other;
    ContactTracker::Contact contact;
  };
  std::vector<TriggerHit> triggerHits;
  std::vector<TriggerTouch> scratchTouches;
  std::vector<btCollisionObject*> scratchCandidates;
  std::vector<BodyRecord*> stepMoved;  // bodies the step moved, until the triggers are tested
  struct TriggerBox {
    btVector3 lo, hi;
    btBroadphaseProxy* proxy = nullptr;
  };
  std::vector<TriggerBox> triggerBoxes;  // by triggerObjects' index, for the step's test
  // The same boxes in a tree, so that a moved body finds the few its box reaches without
  // looking at every one; leaves by triggerObjects' index, rebuilt when that list changes.
  btDbvt triggerTree;
  std::vector<btDbvtNode*> triggerLeaves;
  std::vector<int> scratchReached;
  void UpdateTriggerTree();
  std::uint32_t stepNumber = 0;
  std::uint32_t centreVersions = 0;  // gives each body's new centre its number
  bool orderDirty = true;
  float stepLength = 0.02f;
  Vec3 gravity{0, -9.81f, 0};
  std::uint32_t gravityVersion = 0;  // counts changes of `gravity`
  void SetGravity(const Vec3& g) {
    if (g == gravity) return;
    gravity = g, ++gravityVersion;
    for (auto& b : bodies) MarkChanged(*b);
  }

  std::uint32_t ignoredLayers[32] = {};
  LayerFilter layerFilter;

  explicit Impl(World& world);

  // Pairs are filtered when they form: re-adding an object forms its pairs again.
  void Refilter(btCollisionObject& object, int group);
  void RefilterAll();
  void SyncLayer(btCollisionObject& object, int group, int layer);

  // Runs for every collider placed, hence the map from objects to their bodies.
  BodyRecord* NearestBody(const SceneObject& object) const;

  // Tear down in dependency order: joints and vehicles refer to bodies, and everything
  // refers to the world.
  ~Impl();

  // Records know their slot, so that removing one of thousands is not a search.
  template <class T>
  static void Erase(std::vector<std::unique_ptr<T>>& list, const T* item) {
    const std::size_t slot = item->slot;
    if (slot >= list.size() || list[slot].get() != item) return;
    if (slot + 1 != list.size()) {
      list[slot] = std::move(list.back());
      list[slot]->slot = slot;
    }
    list.pop_back();
  }
  template <class T>
  static T* Append(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> item) {
    item->slot = list.size();
    list.push_back(std::move(item));
    return list.back().get();
  }

  ColliderRecord* Resolve(const btCollisionObject* object, int childIndex) const;
  btTransform ColliderWorldPose(const ColliderRecord& c) const;

  // Where a collider is right now in the simulation (bodies move it between syncs).
  btTransform SimulatedPose(const ColliderRecord& c) const;

  // --- bodies ----------------------------------------------------------------------------
  // The object's pose before and after the last step.
  btTransform PreviousPose(const BodyRecord& b) const {
    return b.previousReady ? b.previous : before[b.slot].pose * b.toObject;
  }
  btTransform CurrentPose(const BodyRecord& b) const {
    return b.currentReady ? b.current : b.body->getWorldTransform() * b.toObject;
  }
  void EnsureBody(BodyRecord& b);
  static btTransform CentreOfMass(const BodyRecord& b);
  void SetCentre(BodyRecord& b, const btTransform& centre);
  void RebuildBodyShape(BodyRecord& b);
  void AddBodyToWorld(BodyRecord& b);
  static BodySettings SettingsOf(const RigidBody& rb);
  void ApplySettings(BodyRecord& b, const BodySettings& now);
  void FollowTransform(BodyRecord& b, std::uint64_t stamp);
  // A dynamic body whose chain changed only because physics wrote bodies above it (a
  // truck's write-back or its interpolated pose): its place in the simulation stands, and
  // it is neither placed again nor woken.
  // Its flags rule most bodies out here, without a call.
  bool CarriedByPhysics(const BodyRecord& b) const {
    return !b.kinematic && b.hasWritten && b.inWorld && b.depth != 0 && CarriedByPhysicsAbove(b);
  }
  bool CarriedByPhysicsAbove(const BodyRecord& b) const;
  bool MovedByGame(const BodyRecord& b, std::uint64_t stamp) const {
    return stamp != b.stamp && !CarriedByPhysics(b);
  }
  // A body's colliders changed: its shape is built again in the next sync.
  static void DirtyChildren(BodyRecord& b) {
    b.childrenDirty = true;
    MarkChanged(b);
  }
  void ApplyPending(BodyRecord& b);
  void RemoveBody(BodyRecord& b);

  // --- bodies that sleep alone (PhysicsWorldSleep.cpp) -----------------------------------
  float sleepAfter = 1.0f;
  std::vector<BodyRecord*> resting;
  std::vector<BodyRecord*> scratchWoken;  // woken in this pass, for what rests on them
  bool MayRest(const BodyRecord& b) const;
  void Rest(BodyRecord& b);
  void Wake(BodyRecord& b);
  void WakeAllResting();
  // Pushes and changed settings need the body's mass: before the sync.
  void WakeRestingAsked();
  // Whether `other` could move the resting body faster than it sleeps.
  bool CouldMove(const btRigidBody& other, const BodyRecord& rested) const;
  // After the sync, before the step: what woke, what rests now.
  void UpdateResting();
  void WakeWhatRestsOn(const BodyRecord& support);
  void WakeWhatLiesOnMovingBodies();
  void WakeWhatTouches(const BodyRecord& hit);
  // Contacts of bodies woken since scratchWoken[from] forget the impulses the solver gave
  // them while the body was held fixed, which would throw it on waking.
  void ForgetHeldImpulses(std::size_t from);

  // --- resting bodies that ride what carries them (PhysicsWorldRide.cpp) -----------------
  bool ridesEnabled = true;
  std::size_t riderCount = 0;
  struct LiesOn {
    BodyRecord* upper;
    BodyRecord* lower;  // null: static geometry
    float friction;
  };
  std::vector<LiesOn> scratchLiesOn;
  std::vector<BodyRecord*> scratchReleased;  // carriers that shook their riders off
  bool CanCarry(const BodyRecord& carrier, const BodyRecord& rider) const;
  // Before the step: resting bodies whose every support is a moving carrier, or rides one.
  void FormRides();
  void StartRide(BodyRecord& rider, BodyRecord& carrier, float friction);
  void EndRide(BodyRecord& rider);  // from Wake
  // After the step: riders follow their carriers, or are let go where the grip fails.
  void CarryRiders();
  void ReleaseRidersOf(const BodyRecord& carrier);
  // The write-back of a rider: true when done.
  bool WriteRider(BodyRecord& b);
  // Whether a rider below its carrier's object saw no move between them: whatever moved
  // its carrier, it goes with it.
  bool RidesWithChain(const BodyRecord& b) const;

  // --- colliders -------------------------------------------------------------------------
  void Unplace(ColliderRecord& c);
  void PlaceOwnObject(ColliderRecord& c, bool trigger, bool onBody);

  // Returns true when a static collider moved (bodies resting on it must wake).
  bool PlaceCollider(ColliderRecord& c);

  // Bodies asleep on or beside static geometry that changed must wake to notice.
  void WakeAround(const btCollisionObject& object);
  void RemoveCollider(ColliderRecord& c);
  ColliderRecord* Find(std::uint64_t id) const;

  // --- joints ----------------------------------------------------------------------------
  void RemoveConstraint(JointRecord& j);
  void SyncJoint(JointRecord& j);
  static bool SameSettings(const JointRecord& j, const HingeJoint& h);
  void KeepFramesOnTheirPoints(JointRecord& j);
  void BuildJoint(JointRecord& j, BodyRecord* a, BodyRecord* b);

  // --- wheels ----------------------------------------------------------------------------
  void DestroyVehicle(VehicleRecord& v);
  void SyncVehicles();
  void CreateVehicle(BodyRecord& b, const std::vector<WheelRecord*>& list);
  void UpdateWheels(VehicleRecord& v);
  // How far from its centre of mass a vehicle's wheels reach.
  static btScalar VehicleReach(const VehicleRecord& v);

  // --- one sync --------------------------------------------------------------------------
  // Before a step it also keeps each body's pose and velocities from before it.
  void Sync(bool beforeStep);
  void CollectCollidersToPlace();  // into toPlace
  void PlaceColliders();
  void CollectBodiesToSync(bool beforeStep);  // into bodyWork
  void SyncBody(BodyRecord& b, bool beforeStep);
  void KeepBefore(BodyRecord& b);
  // Colliders whose body may have changed (one came or went on `object` or above them).
  void ReplaceCollidersBelow(const SceneObject& object);
  // Colliders and bodies on or below the transforms the change feed listed since the last sync.
  void NoticeChanges();
  void MarkRecordsBelow(const SceneObject& object, bool ownWrite);
  void SortInterpolated();
  // Whether a collider is still placed from what it was placed from last.
  static bool Unchanged(const ColliderRecord& c, std::uint64_t stamp, int layer);
  void SortWriteOrder();
  // Puts the object at `objectPose` and remembers what it reads back.
  static void Write(BodyRecord& b, const btTransform& objectPose);
  void WriteBack();
  // --- contacts and queries -------------------------------------------------------------
  void GatherContacts();
  void TestTriggers();
  // Whether the last step moved the object (a body, or a trigger a body carries).
  bool MovedInStep(const btCollisionObject* object) const;
  void TouchPair(btCollisionObject& trigger, btCollisionObject& other, std::vector<TriggerTouch>& out);
  // The same, deciding by the boxes where they leave no doubt.
  void TouchPairQuickly(btCollisionObject& trigger, btCollisionObject& other, std::vector<TriggerTouch>& out);
  // "Type.OnTriggerEnter" and the like, made once per component type.
  const char* CallbackName(const Component& c, EventType type);
  template <class F>
  void Deliver(Collider& self, const Collider& other, EventType type, F&& call);
  struct RayFilter;

  // The collider an object stands for when it is not a compound of several.
  static ColliderRecord* SingleCollider(const btCollisionObject* object);
  static bool IsTriggerObject(const btCollisionObject* object);
  static bool Interacts(const ColliderRecord* a, const ColliderRecord* b);
  Vec3 PointVelocity(const ColliderRecord& c, const Vec3& point) const;
};

}  // namespace engine
