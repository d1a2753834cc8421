#include "engine/physics/PhysicsWorldImpl.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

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

PhysicsWorld::Impl::Impl() {
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  layerFilter.ignored = ignoredLayers;
}

// Pairs are filtered when they form: re-adding an object forms its pairs again.
void PhysicsWorld::Impl::Refilter(btCollisionObject& object, int group) {
  if (!object.getBroadphaseHandle()) return;
  if (btRigidBody* body = btRigidBody::upcast(&object)) {
    dynamics.removeRigidBody(body);
    dynamics.addRigidBody(body, group, MaskFor(group));
  } else {
    dynamics.removeCollisionObject(&object);
    dynamics.addCollisionObject(&object, group, MaskFor(group));
  }
}

void PhysicsWorld::Impl::RefilterAll() {
  for (auto& b : bodies)
    if (b->inWorld) Refilter(*b->body, b->group);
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
  const Transform& t = c.component->transform();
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
void PhysicsWorld::Impl::Sync() {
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

void PhysicsWorld::Impl::SortWriteOrder() {
  if (!orderDirty) return;
  writeOrder.clear();
  for (auto& b : bodies) writeOrder.push_back(b.get());
  // Parents first, so a child's local pose is taken against its parent's new pose.
  std::stable_sort(writeOrder.begin(), writeOrder.end(),
                   [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
  orderDirty = false;
}

void PhysicsWorld::Impl::Write(BodyRecord& b, const btTransform& objectPose) {
  Transform& t = b.component->transform();
  t.SetPositionAndRotation(bt::Position(objectPose), bt::Rotation(objectPose));
  b.writtenPosition = t.position();
  b.writtenRotation = t.rotation();
  b.hasWritten = true;
}

void PhysicsWorld::Impl::WriteBack() {
  SortWriteOrder();
  for (BodyRecord* b : writeOrder) {
    if (!b->inWorld || b->kinematic) continue;
    const btTransform pose = b->body->getWorldTransform() * b->toObject;
    b->current = pose;
    if (!b->body->isActive() && b->hasWritten) {
      // Asleep, so its pose is unchanged; but a parent moved by physics must not drag it.
      if (b->depth == 0) continue;
      const Transform& t = b->component->transform();
      if (t.position() == b->writtenPosition && t.rotation() == b->writtenRotation) continue;
    }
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

}  // namespace engine
