#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <typeinfo>
#include <cmath>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

using namespace detail;
using bt::ToBt;
using bt::ToVec3;

namespace {

// Far enough for any scene, near enough that float hit points stay precise.
constexpr float kMaxRayLength = 5000.0f;

constexpr int kAllGroups = kStaticGroup | kKinematicGroup | kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;

int MaskFor(int group) {
  switch (group) {
    case kStaticGroup: return kDynamicGroup | kBodyTriggerGroup;
    case kKinematicGroup: return kDynamicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
    case kDynamicGroup: return kAllGroups;
    case kStaticTriggerGroup: return kKinematicGroup | kDynamicGroup | kBodyTriggerGroup;
    case kBodyTriggerGroup: return kAllGroups;
    default: return 0;
  }
}

btVector3 FreeAxes(std::uint32_t constraints, std::uint32_t xBit, std::uint32_t yBit, std::uint32_t zBit) {
  return btVector3(constraints & xBit ? 0.0f : 1.0f, constraints & yBit ? 0.0f : 1.0f, constraints & zBit ? 0.0f : 1.0f);
}

// Placement of `object` relative to `ancestor`'s frame (position and rotation, without the
// ancestor's scale), composed from local transforms so that it does not drift while the
// ancestor moves.
btTransform RelativePose(const SceneObject& object, const SceneObject& ancestor, const Vec3& localOffset) {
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

int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

// The broadphase's group test, then the layer matrix (layers live in the user index 2).
struct LayerFilter : btOverlapFilterCallback {
  const std::uint32_t* ignored = nullptr;  // 32 rows of bits
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const int l0 = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
    const int l1 = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
    return !(ignored[LayerIndex(l0)] & (1u << LayerIndex(l1)));
  }
};

// Suspension rays: skip the chassis and anything that does not push back.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
      Callback(const btVector3& f, const btVector3& t, const btCollisionObject* skip)
          : ClosestRayResultCallback(f, t), skip(skip) {}
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != skip && o->hasContactResponse();
      }
      const btCollisionObject* skip;
    } callback(from, to, &chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return nullptr;
    const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
    if (!body) return nullptr;
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace

// --- the simulation and its records ----------------------------------------------------------

struct PhysicsWorld::Impl {
  enum class EventType { TriggerEnter, TriggerExit, CollisionEnter };
  struct PendingEvent {
    EventType type;
    Handle<Collider> a, b;
    ContactTracker::Contact contact;  // normal towards a
    Vec3 relativeVelocity{0, 0, 0};   // a's minus b's
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<JointRecord>> joints;
  std::vector<std::unique_ptr<WheelRecord>> wheels;
  std::vector<std::unique_ptr<VehicleRecord>> vehicles;
  std::unordered_map<std::uint64_t, ColliderRecord*> colliderById;
  ContactTracker contacts;
  std::vector<PendingEvent> events;
  std::vector<BodyRecord*> writeOrder;
  bool orderDirty = true;
  float stepLength = 0.02f;
  Vec3 gravity{0, -9.81f, 0};

  std::uint32_t ignoredLayers[32] = {};
  LayerFilter layerFilter;

  Impl() {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    layerFilter.ignored = ignoredLayers;
  }

  // Pairs are filtered when they form: re-adding an object forms its pairs again.
  void Refilter(btCollisionObject& object, int group) {
    if (!object.getBroadphaseHandle()) return;
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
      dynamics.removeRigidBody(body);
      dynamics.addRigidBody(body, group, MaskFor(group));
    } else {
      dynamics.removeCollisionObject(&object);
      dynamics.addCollisionObject(&object, group, MaskFor(group));
    }
  }

  void RefilterAll() {
    for (auto& b : bodies)
      if (b->inWorld) Refilter(*b->body, b->group);
    for (auto& c : colliders)
      if (c->object) Refilter(*c->object, c->objectGroup);
  }

  void SyncLayer(btCollisionObject& object, int group, int layer) {
    if (object.getUserIndex2() == layer) return;
    object.setUserIndex2(layer);
    Refilter(object, group);
  }

  // Runs for every collider in every step: an exact type test is cheaper than a cast.
  static BodyRecord* NearestBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
      for (const auto& c : o->components())
        if (typeid(*c) == typeid(RigidBody) && !c->IsDestroyed())
          if (BodyRecord* rec = *static_cast<RigidBody*>(c.get())->record_) return rec;
    return nullptr;
  }

  // Tear down in dependency order: joints and vehicles refer to bodies, and everything
  // refers to the world.
  ~Impl() {
    for (auto& j : joints)
      if (j->constraint) dynamics.removeConstraint(j->constraint.get());
    for (auto& v : vehicles) dynamics.removeAction(v->vehicle.get());
    for (auto& c : colliders)
      if (c->object) dynamics.removeCollisionObject(c->object.get());
    for (auto& b : bodies)
      if (b->inWorld) dynamics.removeRigidBody(b->body.get());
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

  ColliderRecord* Resolve(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderRecord) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyRecord) return nullptr;
    auto* b = static_cast<BodyRecord*>(object->getUserPointer());
    if (b->children.empty()) return nullptr;
    if (b->direct) return b->children.front();
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) return b->children[childIndex];
    return nullptr;
  }

  btTransform ColliderWorldPose(const ColliderRecord& c) const {
    const Transform& t = c.component->transform();
    const Quat r = t.rotation();
    const Vec3 p = t.position() + r * (c.desc.center * c.scale);
    return btTransform(ToBt(r), ToBt(p));
  }

  // Where a collider is right now in the simulation (bodies move it between syncs).
  btTransform SimulatedPose(const ColliderRecord& c) const {
    if (c.owner && c.owner->body) return c.owner->body->getWorldTransform() * c.localPose;
    return c.pose;
  }

  // --- bodies ----------------------------------------------------------------------------

  void EnsureBody(BodyRecord& b) {
    if (b.body) return;
    b.empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.empty.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyRecord);
    b.body->setUserPointer(&b);
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.childrenDirty = true;
  }

  void RebuildBodyShape(BodyRecord& b) {
    b.childrenDirty = false;
    b.massDirty = true;
    if (!b.body) return;
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    btCollisionShape* shape = b.empty.get();
    b.direct = false;
    for (std::size_t i = 0; i < b.children.size(); ++i) b.children[i]->childIndex = static_cast<int>(i);
    if (b.children.size() == 1 && b.children[0]->localPose == btTransform::getIdentity()) {
      shape = b.children[0]->shape.get();
      b.direct = true;
    } else if (!b.children.empty()) {
      b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
      for (ColliderRecord* c : b.children) b.compound->addChildShape(c->localPose, c->shape.get());
      shape = b.compound.get();
    }
    b.body->setCollisionShape(shape);
    if (!b.children.empty()) {
      b.body->setFriction(b.children[0]->component->friction);
      b.body->setRestitution(b.children[0]->component->bounciness);
    }
    b.body->activate(true);  // a resting body must notice its new shape
    // Cached pair algorithms know the old shape: drop them (contacts come back this step).
    if (b.inWorld && b.body->getBroadphaseHandle()) {
      broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
      dynamics.updateSingleAabb(b.body.get());
    }
  }

  void AddBodyToWorld(BodyRecord& b) {
    const bool kinematic = b.component->isKinematic;
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    if (kinematic || b.vehicle)
      b.body->forceActivationState(DISABLE_DEACTIVATION);
    else
      b.body->forceActivationState(ACTIVE_TAG);
    b.group = kinematic ? kKinematicGroup : kDynamicGroup;
    b.body->setUserIndex2(LayerIndex(b.component->sceneObject().layer()));
    dynamics.addRigidBody(b.body.get(), b.group, MaskFor(b.group));
    b.inWorld = true;
  }

  void ApplySettings(BodyRecord& b) {
    RigidBody& rb = *b.component;
    btRigidBody& body = *b.body;
    if (!b.applied || rb.isKinematic != b.kinematic) {
      const bool wasKinematic = b.applied && b.kinematic;
      if (b.inWorld) dynamics.removeRigidBody(&body), b.inWorld = false;
      AddBodyToWorld(b);
      if (wasKinematic) {
        // A released kinematic body starts at rest where its object is.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        b.hasWritten = false;
      }
      b.kinematic = rb.isKinematic;
      b.massDirty = true;
    }
    const float mass = std::max(rb.mass, 1e-4f);
    if (b.massDirty || mass != b.mass) {
      btVector3 inertia(0, 0, 0);
      if (!b.kinematic) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
      body.setMassProps(b.kinematic ? 0.0f : mass, inertia);
      body.updateInertiaTensor();
      b.mass = mass;
      b.massDirty = false;
    }
    const Vec3 g = rb.useGravity && !b.kinematic ? gravity : Vec3(0, 0, 0);
    if (!b.applied || g != b.worldGravity) {
      body.setGravity(ToBt(g));
      b.worldGravity = g;
      body.activate(true);
    }
    if (!b.applied || rb.constraints != b.constraints) {
      using namespace RigidBodyConstraints;
      const btVector3 linear = FreeAxes(rb.constraints, FreezePositionX, FreezePositionY, FreezePositionZ);
      const btVector3 angular = FreeAxes(rb.constraints, FreezeRotationX, FreezeRotationY, FreezeRotationZ);
      body.setLinearFactor(linear);
      body.setAngularFactor(angular);
      // Integration uses the velocity as it is: clear the frozen parts.
      body.setLinearVelocity(body.getLinearVelocity() * linear);
      body.setAngularVelocity(body.getAngularVelocity() * angular);
      b.constraints = rb.constraints;
    }
    if (!b.applied || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
      body.setDamping(1.0f - std::exp(-std::max(0.0f, rb.drag)), 1.0f - std::exp(-std::max(0.0f, rb.angularDrag)));
      b.drag = rb.drag;
      b.angularDrag = rb.angularDrag;
    }
    b.applied = true;
  }

  void FollowTransform(BodyRecord& b) {
    const Transform& t = b.component->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (b.hasWritten && p == b.writtenPosition && q == b.writtenRotation) return;
    const btTransform pose = ToBt(p, q);
    if (b.kinematic) {
      b.body->setWorldTransform(pose);
      // Bullet takes a kinematic body's speed from its last pose: a teleport has none.
      if (!b.hasWritten || !b.component->pending_->moved) b.body->setInterpolationWorldTransform(pose);
    } else {
      b.body->setCenterOfMassTransform(pose);
      b.body->setInterpolationWorldTransform(pose);
      b.body->activate(true);
      b.previous = b.current = pose;
    }
    b.writtenPosition = p;
    b.writtenRotation = q;
    b.hasWritten = true;
    dynamics.updateSingleAabb(b.body.get());
  }

  void ApplyPending(BodyRecord& b) {
    RigidBody::Pending& pd = *b.component->pending_;
    if (!pd.Any()) return;
    btRigidBody& body = *b.body;
    if (!b.kinematic) {
      const btVector3 lf = body.getLinearFactor();
      const btVector3 af = body.getAngularFactor();
      if (pd.velocity) body.setLinearVelocity(ToBt(*pd.velocity) * lf);
      if (pd.angularVelocity) body.setAngularVelocity(ToBt(*pd.angularVelocity) * af);
      body.applyCentralForce(ToBt(pd.force + pd.acceleration * b.mass));
      body.applyTorque(ToBt(pd.torque));
      body.applyCentralImpulse(ToBt(pd.impulse));
      body.applyTorqueImpulse(ToBt(pd.angularImpulse));
      body.setLinearVelocity(body.getLinearVelocity() + ToBt(pd.velocityChange) * lf);
      body.setAngularVelocity(body.getAngularVelocity() +
                              ToBt(pd.angularVelocityChange + pd.angularAcceleration * stepLength) * af);
      if (pd.sleep && !b.vehicle) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
      } else {
        body.activate(true);
      }
    }
    pd = RigidBody::Pending();
  }

  void RemoveBody(BodyRecord& b) {
    for (auto& j : joints)
      if (j->a == &b || j->b == &b) RemoveConstraint(*j);
    if (b.vehicle) DestroyVehicle(*b.vehicle);
    for (ColliderRecord* c : b.children) c->owner = nullptr, c->childIndex = -1, c->placed = false;
    b.children.clear();
    if (b.inWorld) dynamics.removeRigidBody(b.body.get());
    *b.component->record_ = nullptr;
    writeOrder.clear();
    Erase(bodies, &b);
    orderDirty = true;
  }

  // --- colliders -------------------------------------------------------------------------

  void Unplace(ColliderRecord& c) {
    if (c.owner) {
      BodyRecord& owner = *c.owner;
      owner.children.erase(std::remove(owner.children.begin(), owner.children.end(), &c), owner.children.end());
      c.owner = nullptr;
      c.childIndex = -1;
      RebuildBodyShape(owner);  // the old shape must not outlive the collider's
    }
    if (c.object) {
      if (c.objectGroup == kStaticGroup) WakeAround(*c.object);
      dynamics.removeCollisionObject(c.object.get());
      c.object.reset();
    }
    c.placed = false;
  }

  void PlaceOwnObject(ColliderRecord& c, bool trigger, bool onBody) {
    Collider& comp = *c.component;
    if (trigger) {
      c.object = std::make_unique<btCollisionObject>();
      c.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
      c.objectGroup = onBody ? kBodyTriggerGroup : kStaticTriggerGroup;
    } else {
      btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape.get());
      info.m_friction = comp.friction;
      info.m_restitution = comp.bounciness;
      c.object = std::make_unique<btRigidBody>(info);
      c.objectGroup = kStaticGroup;
    }
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserIndex(kColliderRecord);
    c.object->setUserPointer(&c);
    c.object->setUserIndex2(LayerIndex(comp.sceneObject().layer()));
    c.pose = ColliderWorldPose(c);
    c.object->setWorldTransform(c.pose);
    if (trigger) {
      c.object->forceActivationState(DISABLE_DEACTIVATION);
      dynamics.addCollisionObject(c.object.get(), c.objectGroup, MaskFor(c.objectGroup));
    } else {
      dynamics.addRigidBody(btRigidBody::upcast(c.object.get()), c.objectGroup, MaskFor(c.objectGroup));
    }
    c.placed = true;
  }

  // Returns true when a static collider moved (bodies resting on it must wake).
  bool PlaceCollider(ColliderRecord& c) {
    Collider& comp = *c.component;
    const SceneObject& object = comp.sceneObject();
    const bool trigger = comp.isTrigger;
    BodyRecord* owner = NearestBody(object);
    if (owner && !owner->body) owner = nullptr;

    const ShapeDesc desc = comp.Describe();
    const Vec3 scale = object.transform().lossyScale();
    std::unique_ptr<btCollisionShape> retired;
    bool staticChanged = false;
    if (!c.shape || desc != c.desc || scale != c.scale) {
      staticChanged = c.placed && c.object && c.objectGroup == kStaticGroup;
      if (staticChanged) WakeAround(*c.object);  // bodies on the old shape
      retired = std::move(c.shape);
      c.shape = MakeShape(desc, scale);
      c.desc = desc;
      c.scale = scale;
      if (c.placed && c.object) {
        c.object->setCollisionShape(c.shape.get());
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(c.object->getBroadphaseHandle(), &dispatcher);
        dynamics.updateSingleAabb(c.object.get());
      }
      if (c.placed && c.owner) c.owner->childrenDirty = true;
    }

    const int wantedGroup = trigger ? (owner ? kBodyTriggerGroup : kStaticTriggerGroup) : (owner ? 0 : kStaticGroup);
    const bool isChild = c.owner != nullptr;
    const bool placedRight = c.placed && (wantedGroup == 0 ? (isChild && c.owner == owner)
                                                           : (!isChild && c.object && c.objectGroup == wantedGroup));
    c.carrier = trigger ? owner : nullptr;
    if (!placedRight) {
      Unplace(c);
      c.trigger = trigger;
      if (wantedGroup == 0) {
        c.owner = owner;
        c.localPose = RelativePose(object, owner->component->sceneObject(), desc.center);
        owner->children.push_back(&c);
        owner->childrenDirty = true;
        c.placed = true;
      } else {
        PlaceOwnObject(c, trigger, owner != nullptr);
      }
      if (c.owner && retired) RebuildBodyShape(*c.owner);
      return c.object && c.objectGroup == kStaticGroup;  // new ground: wake what rests near it
    }
    if (c.owner) {
      if (retired) RebuildBodyShape(*c.owner);
      const btTransform local = RelativePose(object, c.owner->component->sceneObject(), desc.center);
      if (!(local == c.localPose)) {
        c.localPose = local;
        c.owner->childrenDirty = true;
      }
      return false;
    }
    SyncLayer(*c.object, c.objectGroup, LayerIndex(object.layer()));
    const btTransform pose = ColliderWorldPose(c);
    if (pose == c.pose) return staticChanged;
    const bool wasStatic = c.objectGroup == kStaticGroup;
    if (wasStatic) WakeAround(*c.object);  // where it was
    c.pose = pose;
    c.object->setWorldTransform(pose);
    dynamics.updateSingleAabb(c.object.get());
    return wasStatic;
  }

  // Bodies asleep on or beside static geometry that changed must wake to notice.
  void WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 margin(0.1f, 0.1f, 0.1f);
    lo -= margin;
    hi += margin;
    for (auto& b : bodies) {
      if (!b->inWorld || b->kinematic || b->body->isActive()) continue;
      btVector3 blo, bhi;
      b->body->getAabb(blo, bhi);
      if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body->activate(true);
    }
  }

  void RemoveCollider(ColliderRecord& c) {
    Unplace(c);
    std::vector<ContactTracker::Event> ended;
    contacts.Forget(c.id, ended);
    for (auto& e : ended) {
      if (!e.trigger) continue;
      ColliderRecord* a = e.a == c.id ? &c : Find(e.a);
      ColliderRecord* b = e.b == c.id ? &c : Find(e.b);
      if (a && b) events.push_back(PendingEvent{EventType::TriggerExit, a->component, b->component, {}, {}});
    }
    colliderById.erase(c.id);
    *c.component->record_ = nullptr;
    Erase(colliders, &c);
  }

  ColliderRecord* Find(std::uint64_t id) const {
    auto it = colliderById.find(id);
    return it == colliderById.end() ? nullptr : it->second;
  }

  // --- joints ----------------------------------------------------------------------------

  void RemoveConstraint(JointRecord& j) {
    if (j.constraint) dynamics.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
  }

  void SyncJoint(JointRecord& j) {
    HingeJoint& h = *j.component;
    RigidBody* own = h.sceneObject().GetComponent<RigidBody>();
    BodyRecord* a = own ? *own->record_ : nullptr;
    BodyRecord* b = nullptr;
    bool waiting = false;
    if (RigidBody* connected = h.connectedBody.get()) {
      b = *connected->record_;
      waiting = b == nullptr;  // the connected body is not simulated (yet)
    }
    if (!a || a == b || waiting || !a->inWorld || (b && !b->inWorld)) {
      if (!a && !j.warned) {
        Log::Warning(fmt::format("HingeJoint on '{}' needs a RigidBody on the same object", h.sceneObject().name()));
        j.warned = true;
      }
      RemoveConstraint(j);
      return;
    }
    const bool same = j.constraint && j.a == a && j.b == b && j.anchor == h.anchor && j.axis == h.axis &&
                      j.autoConfigure == h.autoConfigureConnectedAnchor &&
                      (h.autoConfigureConnectedAnchor || j.connectedAnchor == h.connectedAnchor) &&
                      j.useLimits == h.useLimits && j.minAngle == h.minAngle && j.maxAngle == h.maxAngle &&
                      j.enableCollision == h.enableCollision;
    if (same) return;
    RemoveConstraint(j);

    const Vec3 scaleA = h.transform().lossyScale();
    Vec3 axis = glm::length(h.axis) > 1e-6f ? glm::normalize(h.axis) : kRight;
    btTransform frameA(ToBt(glm::rotation(kForward, axis)), ToBt(h.anchor * scaleA));
    // glm::rotation is undefined for opposite vectors.
    if (glm::dot(axis, kForward) < -0.9999f) frameA.setBasis(btMatrix3x3(btQuaternion(btVector3(0, 1, 0), SIMD_PI)));
    const btTransform worldFrame = a->body->getWorldTransform() * frameA;
    if (b) {
      btTransform frameB = b->body->getWorldTransform().inverse() * worldFrame;
      const Vec3 scaleB = b->component->transform().lossyScale();
      if (h.autoConfigureConnectedAnchor) {
        const Vec3 o = ToVec3(frameB.getOrigin());
        h.connectedAnchor = Vec3(scaleB.x != 0 ? o.x / scaleB.x : 0, scaleB.y != 0 ? o.y / scaleB.y : 0,
                                 scaleB.z != 0 ? o.z / scaleB.z : 0);
      } else {
        frameB.setOrigin(ToBt(h.connectedAnchor * scaleB));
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
    j.anchor = h.anchor;
    j.axis = h.axis;
    j.autoConfigure = h.autoConfigureConnectedAnchor;
    j.connectedAnchor = h.connectedAnchor;
    j.useLimits = h.useLimits;
    j.minAngle = h.minAngle;
    j.maxAngle = h.maxAngle;
    j.enableCollision = h.enableCollision;
  }

  // --- wheels ----------------------------------------------------------------------------

  void DestroyVehicle(VehicleRecord& v) {
    dynamics.removeAction(v.vehicle.get());
    for (WheelRecord* w : v.wheels) w->vehicle = nullptr, w->index = -1;
    BodyRecord& b = *v.body;
    b.vehicle = nullptr;
    if (b.inWorld && !b.kinematic) b.body->forceActivationState(ACTIVE_TAG);
    Erase(vehicles, &v);
  }

  void SyncVehicles() {
    std::unordered_map<BodyRecord*, std::vector<WheelRecord*>> byBody;
    for (auto& w : wheels) {
      BodyRecord* owner = NearestBody(w->component->sceneObject());
      if (owner && !owner->inWorld) owner = nullptr;
      if (owner != w->owner && w->vehicle) DestroyVehicle(*w->vehicle);
      w->owner = owner;
      if (owner) byBody[owner].push_back(w.get());
    }
    for (auto& [body, list] : byBody) {
      if (body->vehicle && body->vehicle->wheels != list) DestroyVehicle(*body->vehicle);
      if (!body->vehicle) CreateVehicle(*body, list);
      UpdateWheels(*body->vehicle);
    }
  }

  void CreateVehicle(BodyRecord& b, const std::vector<WheelRecord*>& list) {
    auto v = std::make_unique<VehicleRecord>();
    v->body = &b;
    v->wheels = list;
    v->raycaster = std::make_unique<WheelRaycaster>(dynamics, *b.body);
    btRaycastVehicle::btVehicleTuning tuning;
    v->vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), v->raycaster.get());
    v->vehicle->setCoordinateSystem(0, 1, 2);
    for (std::size_t i = 0; i < list.size(); ++i) {
      WheelCollider& wc = *list[i]->component;
      v->vehicle->addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           std::max(0.001f, wc.suspensionDistance), std::max(0.01f, wc.radius), tuning, false);
      list[i]->vehicle = v.get();
      list[i]->index = static_cast<int>(i);
    }
    dynamics.addAction(v->vehicle.get());
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.vehicle = v.get();
    Append(vehicles, std::move(v));
  }

  void UpdateWheels(VehicleRecord& v) {
    const float n = static_cast<float>(v.wheels.size());
    const float dt = stepLength;
    const float mass = std::max(v.body->mass, 1e-4f);
    const SceneObject& chassis = v.body->component->sceneObject();
    for (WheelRecord* w : v.wheels) {
      WheelCollider& wc = *w->component;
      btWheelInfo& info = v.vehicle->getWheelInfo(w->index);
      info.m_chassisConnectionPointCS = RelativePose(wc.sceneObject(), chassis, wc.center).getOrigin();
      info.m_wheelsRadius = std::max(0.01f, wc.radius);
      info.m_suspensionRestLength1 = std::max(0.001f, wc.suspensionDistance);
      info.m_maxSuspensionTravelCm = info.m_suspensionRestLength1 * 100.0f;
      // Bullet's suspension works per unit of chassis mass; keep it stable at this step.
      const float stiffness = std::max(0.0f, wc.suspensionSpring) / mass;
      const float damping = std::max(0.0f, wc.suspensionDamper) / mass;
      info.m_suspensionStiffness = std::min(stiffness, 1.0f / (n * dt * dt));
      info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation = std::min(damping, 1.0f / (n * dt));
      info.m_frictionSlip = std::max(0.0f, wc.friction);
      info.m_maxSuspensionForce = 1e9f;
      info.m_rollInfluence = 0.1f;
      v.vehicle->applyEngineForce(wc.motorTorque / info.m_wheelsRadius, w->index);
      v.vehicle->setBrake(std::max(0.0f, wc.brakeTorque) / info.m_wheelsRadius * dt, w->index);
      v.vehicle->setSteeringValue(glm::radians(wc.steerAngle), w->index);
    }
  }

  // --- one sync --------------------------------------------------------------------------

  void Sync() {
    for (auto& b : bodies) {
      EnsureBody(*b);
      const int depth = Depth(b->component->sceneObject());
      if (depth != b->depth) b->depth = depth, orderDirty = true;
    }
    std::vector<ColliderRecord*> changedStatics;
    for (auto& c : colliders)
      if (PlaceCollider(*c)) changedStatics.push_back(c.get());
    for (auto& b : bodies) {
      if (b->childrenDirty) RebuildBodyShape(*b);
      ApplySettings(*b);
      SyncLayer(*b->body, b->group, LayerIndex(b->component->sceneObject().layer()));
      FollowTransform(*b);
      ApplyPending(*b);
    }
    for (ColliderRecord* c : changedStatics)
      if (c->object) WakeAround(*c->object);
    for (auto& j : joints) SyncJoint(*j);
    SyncVehicles();
  }

  void SortWriteOrder() {
    if (!orderDirty) return;
    writeOrder.clear();
    for (auto& b : bodies) writeOrder.push_back(b.get());
    // Parents first, so a child's local pose is taken against its parent's new pose.
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
    orderDirty = false;
  }

  static void Write(BodyRecord& b, const btTransform& pose) {
    Transform& t = b.component->transform();
    t.SetPositionAndRotation(bt::Position(pose), bt::Rotation(pose));
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    b.hasWritten = true;
  }

  void WriteBack() {
    SortWriteOrder();
    for (BodyRecord* b : writeOrder) {
      if (!b->inWorld || b->kinematic) continue;
      const btTransform& pose = b->body->getWorldTransform();
      b->current = pose;
      if (!b->body->isActive() && b->hasWritten) continue;
      Write(*b, pose);
    }
    for (auto& v : vehicles)
      for (WheelRecord* w : v->wheels) {
        // Refreshing the pose clears Bullet's contact flag: read it first.
        w->grounded = v->vehicle->getWheelInfo(w->index).m_raycastInfo.m_isInContact;
        v->vehicle->updateWheelTransform(w->index, false);
        w->lastDeltaRotation = v->vehicle->getWheelInfo(w->index).m_deltaRotation;
        w->lastStep = stepLength;
      }
  }

  void GatherContacts() {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      // Usually each side is one collider: one observation for the whole manifold.
      ColliderRecord* single0 = SingleCollider(m->getBody0());
      ColliderRecord* single1 = SingleCollider(m->getBody1());
      if (single0 && single1) {
        if (!Interacts(single0, single1)) continue;
        int deepest = 0;
        for (int k = 1; k < points; ++k)
          if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        ContactTracker::Contact contact{ToVec3(pt.getPositionWorldOnB()), ToVec3(pt.m_normalWorldOnB)};
        contacts.Observe(single0->id, single1->id, single0->trigger || single1->trigger, pt.getDistance() <= 0.0f,
                         contact);
        continue;
      }
      for (int k = 0; k < points; ++k) {
        const btManifoldPoint& pt = m->getContactPoint(k);
        ColliderRecord* a = Resolve(m->getBody0(), pt.m_index0);
        ColliderRecord* b = Resolve(m->getBody1(), pt.m_index1);
        if (!Interacts(a, b)) continue;
        ContactTracker::Contact contact{ToVec3(pt.getPositionWorldOnB()), ToVec3(pt.m_normalWorldOnB)};
        contacts.Observe(a->id, b->id, a->trigger || b->trigger, pt.getDistance() <= 0.0f, contact);
      }
    }
    std::vector<ContactTracker::Event> began, ended;
    contacts.Finish(began, ended);
    for (auto& e : ended) {
      if (!e.trigger) continue;
      ColliderRecord* a = Find(e.a);
      ColliderRecord* b = Find(e.b);
      if (a && b) events.push_back(PendingEvent{EventType::TriggerExit, a->component, b->component, {}, {}});
    }
    for (auto& e : began) {
      ColliderRecord* a = Find(e.a);
      ColliderRecord* b = Find(e.b);
      if (!a || !b) continue;
      PendingEvent ev{e.trigger ? EventType::TriggerEnter : EventType::CollisionEnter, a->component, b->component,
                      e.contact, {}};
      if (!e.trigger) ev.relativeVelocity = PointVelocity(*a, e.contact.point) - PointVelocity(*b, e.contact.point);
      events.push_back(ev);
    }
  }

  struct RayFilter : btCollisionWorld::RayResultCallback {
    RayFilter(const Impl& impl, const btVector3& from, const btVector3& to, LayerMask mask,
              bool hitTriggers, bool all)
        : impl(impl), from(from), to(to), mask(mask), hitTriggers(hitTriggers), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() == kColliderRecord)
        return hitTriggers || !static_cast<const ColliderRecord*>(o->getUserPointer())->trigger;
      return o->getUserIndex() == kBodyRecord;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      ColliderRecord* c = impl.Resolve(r.m_collisionObject, child);
      if (!c || (c->trigger && !hitTriggers)) return m_closestHitFraction;
      if (!(mask & Layers::Bit(c->component->sceneObject().layer()))) return m_closestHitFraction;
      // Colliders around the origin are not hit.
      const btTransform pose = impl.SimulatedPose(*c);
      const Vec3 local = ToVec3(pose.invXform(from));
      if (ShapeContains(c->desc, c->scale, local)) return m_closestHitFraction;
      const btVector3 normal =
          normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      RaycastHit hit;
      hit.point = ToVec3(from.lerp(to, r.m_hitFraction));
      hit.normal = glm::normalize(ToVec3(normal));
      hit.distance = (to - from).length() * r.m_hitFraction;
      hit.collider = c->component;
      hit.rigidBody = c->owner ? c->owner->component : nullptr;
      if (all) {
        hits.push_back(hit);
        return m_closestHitFraction;
      }
      if (r.m_hitFraction < m_closestHitFraction || hits.empty()) {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, hit);
      }
      return m_closestHitFraction;
    }

    const Impl& impl;
    btVector3 from, to;
    LayerMask mask;
    bool hitTriggers;
    bool all;
    std::vector<RaycastHit> hits;
  };

  // The collider an object stands for when it is not a compound of several.
  static ColliderRecord* SingleCollider(const btCollisionObject* object) {
    if (object->getUserIndex() == kColliderRecord) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyRecord) return nullptr;
    auto* b = static_cast<BodyRecord*>(object->getUserPointer());
    return b->direct ? b->children.front() : nullptr;
  }

  static bool Interacts(const ColliderRecord* a, const ColliderRecord* b) {
    if (!a || !b || a == b) return false;
    // Parts of one body do not trigger each other.
    if (a->carrier && a->carrier == (b->owner ? b->owner : b->carrier)) return false;
    if (b->carrier && b->carrier == (a->owner ? a->owner : a->carrier)) return false;
    return true;
  }

  Vec3 PointVelocity(const ColliderRecord& c, const Vec3& point) const {
    if (!c.owner || !c.owner->body) return Vec3(0, 0, 0);
    const BodyRecord& b = *c.owner;
    const btVector3 r = ToBt(point) - b.body->getCenterOfMassPosition();
    return ToVec3(b.linearBefore + b.angularBefore.cross(r));
  }
};

// --- the service -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  stepHook_ = world_.AddHook(FrameStage::PhysicsStep, [this] { Step(world_.clock().fixedDeltaTime()); });
  frameHook_ = world_.AddHook(FrameStage::UiEvents, [this] { WriteInterpolated(); });
}

PhysicsWorld::~PhysicsWorld() {
  world_.RemoveHook(stepHook_);
  world_.RemoveHook(frameHook_);
}

void PhysicsWorld::SyncTransforms() {
  impl_->gravity = gravity_;
  impl_->Sync();
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f)) return;
  impl_->stepLength = dt;
  SyncTransforms();
  for (auto& b : impl_->bodies)
    if (b->inWorld) {
      b->previous = b->body->getWorldTransform();
      b->linearBefore = b->body->getLinearVelocity();
      b->angularBefore = b->body->getAngularVelocity();
    }
  impl_->dynamics.stepSimulation(dt, 0, dt);
  impl_->WriteBack();
  impl_->GatherContacts();
  Dispatch();
}

void PhysicsWorld::WriteInterpolated() {
  const Clock& clock = world_.clock();
  const double fixed = clock.fixedDeltaTime();
  const float alpha = static_cast<float>(std::clamp((clock.time() - clock.fixedTime()) / fixed, 0.0, 1.0));
  impl_->SortWriteOrder();
  for (BodyRecord* b : impl_->writeOrder) {
    if (!b->component->interpolate || !b->inWorld || b->kinematic || !b->hasWritten) continue;
    const Transform& t = b->component->transform();
    // Moved by game code since the last write: that move wins.
    if (t.position() != b->writtenPosition || t.rotation() != b->writtenRotation) continue;
    const Vec3 p = Lerp(bt::Position(b->previous), bt::Position(b->current), alpha);
    const Quat q = Slerp(bt::Rotation(b->previous), bt::Rotation(b->current), alpha);
    Impl::Write(*b, ToBt(p, q));
  }
}

namespace {

// The objects that hear about a collider's contacts: its own, and its body's if that differs.
std::vector<Handle<SceneObject>> Listeners(Collider& collider) {
  std::vector<Handle<SceneObject>> out;
  if (!collider.attached()) return out;
  out.emplace_back(&collider.sceneObject());
  if (RigidBody* rb = collider.attachedRigidBody())
    if (&rb->sceneObject() != &collider.sceneObject()) out.emplace_back(&rb->sceneObject());
  return out;
}

template <class F>
void Deliver(Collider& self, const Handle<Collider>& selfHandle, const Handle<Collider>& other, const char* callback,
             F&& call) {
  for (auto& target : Listeners(self)) {
    SceneObject* object = target.get();
    if (!object) continue;
    const auto components = object->components();
    for (const auto& c : components) {
      if (!selfHandle || !other) return;  // an earlier callback destroyed one side
      if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
      World::Guarded(fmt::format("{}.{}", c->TypeName(), callback).c_str(), [&] { call(*c); });
    }
  }
}

}  // namespace

void PhysicsWorld::Dispatch() {
  auto events = std::move(impl_->events);
  impl_->events.clear();
  for (const auto& ev : events) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    if (!a || !b) continue;
    switch (ev.type) {
      case Impl::EventType::TriggerEnter:
        Deliver(*a, ev.a, ev.b, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*b); });
        if (ev.a && ev.b) Deliver(*b, ev.b, ev.a, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*a); });
        break;
      case Impl::EventType::TriggerExit:
        Deliver(*a, ev.a, ev.b, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*b); });
        if (ev.a && ev.b) Deliver(*b, ev.b, ev.a, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*a); });
        break;
      case Impl::EventType::CollisionEnter: {
        auto makeCollision = [&](Collider& other, const Vec3& normal, const Vec3& relative) {
          Collision col;
          col.sceneObject = &other.sceneObject();
          col.collider = &other;
          col.rigidBody = other.attachedRigidBody();
          col.point = ev.contact.point;
          col.normal = normal;
          col.relativeVelocity = relative;
          return col;
        };
        const Collision forA = makeCollision(*b, ev.contact.normal, ev.relativeVelocity);
        Deliver(*a, ev.a, ev.b, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forA); });
        if (ev.a && ev.b) {
          const Collision forB = makeCollision(*a, -ev.contact.normal, -ev.relativeVelocity);
          Deliver(*b, ev.b, ev.a, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forB); });
        }
        break;
      }
    }
  }
}

// --- queries ---------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  auto hits = RaycastAll(ray, maxDistance, mask, triggers);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  const float length = glm::length(ray.direction);
  if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return {};
  SyncTransforms();
  const Vec3 dir = ray.direction / length;
  const float distance = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(ray.origin);
  const btVector3 to = ToBt(ray.origin + dir * distance);
  const bool hitTriggers = triggers == QueryTriggers::Collide ||
                           (triggers == QueryTriggers::UseDefault && queriesHitTriggers);
  Impl::RayFilter filter(*impl_, from, to, mask, hitTriggers, true);
  filter.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  impl_->dynamics.rayTest(from, to, filter);
  std::sort(filter.hits.begin(), filter.hits.end(),
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return std::move(filter.hits);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
  if (IsLayerCollisionIgnored(layerA, layerB) == ignore) return;
  for (auto [row, column] : {std::pair{layerA, layerB}, std::pair{layerB, layerA}}) {
    if (ignore)
      impl_->ignoredLayers[row] |= 1u << column;
    else
      impl_->ignoredLayers[row] &= ~(1u << column);
  }
  // The matrix costs a call per candidate pair: only filter while some pair is ignored.
  bool any = false;
  for (std::uint32_t row : impl_->ignoredLayers) any = any || row != 0;
  impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(any ? &impl_->layerFilter : nullptr);
  impl_->RefilterAll();
}

bool PhysicsWorld::IsLayerCollisionIgnored(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
  return impl_->ignoredLayers[layerA] & (1u << layerB);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  for (auto& b : impl_->bodies) s.bodies += b->inWorld ? 1 : 0;
  for (auto& c : impl_->colliders) {
    if (!c->object) continue;
    if (c->objectGroup == kStaticGroup) ++s.staticColliders;
    else ++s.triggers;
  }
  for (auto& j : impl_->joints) s.joints += j->constraint ? 1 : 0;
  s.vehicles = static_cast<int>(impl_->vehicles.size());
  s.touchingPairs = static_cast<int>(impl_->contacts.touchingCount());
  return s;
}

// --- registration ----------------------------------------------------------------------------

void PhysicsWorld::Add(RigidBody& body) {
  if (*body.record_) return;
  auto rec = std::make_unique<BodyRecord>();
  rec->component = &body;
  *body.record_ = rec.get();
  Impl::Append(impl_->bodies, std::move(rec));
  impl_->orderDirty = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
  if (BodyRecord* rec = *body.record_) impl_->RemoveBody(*rec);
}

void PhysicsWorld::Add(Collider& collider) {
  if (*collider.record_) return;
  auto rec = std::make_unique<ColliderRecord>();
  rec->component = &collider;
  rec->id = collider.instanceId();
  *collider.record_ = rec.get();
  impl_->colliderById[rec->id] = rec.get();
  Impl::Append(impl_->colliders, std::move(rec));
}

void PhysicsWorld::Remove(Collider& collider) {
  if (ColliderRecord* rec = *collider.record_) impl_->RemoveCollider(*rec);
}

void PhysicsWorld::Add(HingeJoint& joint) {
  if (*joint.record_) return;
  auto rec = std::make_unique<JointRecord>();
  rec->component = &joint;
  *joint.record_ = rec.get();
  Impl::Append(impl_->joints, std::move(rec));
}

void PhysicsWorld::Remove(HingeJoint& joint) {
  JointRecord* rec = *joint.record_;
  if (!rec) return;
  impl_->RemoveConstraint(*rec);
  *joint.record_ = nullptr;
  Impl::Erase(impl_->joints, rec);
}

void PhysicsWorld::Add(WheelCollider& wheel) {
  if (*wheel.record_) return;
  auto rec = std::make_unique<WheelRecord>();
  rec->component = &wheel;
  *wheel.record_ = rec.get();
  Impl::Append(impl_->wheels, std::move(rec));
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
  WheelRecord* rec = *wheel.record_;
  if (!rec) return;
  if (rec->vehicle) impl_->DestroyVehicle(*rec->vehicle);
  *wheel.record_ = nullptr;
  Impl::Erase(impl_->wheels, rec);
}

}  // namespace engine
