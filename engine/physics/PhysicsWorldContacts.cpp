#include "engine/physics/PhysicsWorldImpl.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using bt::ToBt;
using bt::ToVec3;

namespace {
int Deepest(const btPersistentManifold& m) {
  int deepest = 0;
  for (int k = 1; k < m.getNumContacts(); ++k)
    if (m.getContactPoint(k).getDistance() < m.getContactPoint(deepest).getDistance()) deepest = k;
  return deepest;
}

std::pair<bool, ContactTracker::Contact> PointDetails(const btManifoldPoint& pt) {
  return {pt.getDistance() <= 0.0f, {ToVec3(pt.getPositionWorldOnB()), ToVec3(pt.m_normalWorldOnB)}};
}
}  // namespace

namespace {

// The points the pair's contact algorithm finds, as the step's own narrowphase would (the
// closest-point algorithms round the corners of boxes).
struct TouchResult : btManifoldResult {
  const btCollisionObject& trigger;
  std::vector<TriggerTouch>& out;
  TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btCollisionObject& t,
              std::vector<TriggerTouch>& o)
      : btManifoldResult(a, b), trigger(t), out(o) {}
  void addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth) override {
    if (depth > 0) return;
    if (m_body0Wrap->getCollisionObject() == &trigger)
      out.push_back({m_body1Wrap->getCollisionObject(), m_index1, {ToVec3(pointOnB), ToVec3(normalOnB)}});
    else
      out.push_back({m_body0Wrap->getCollisionObject(), m_index0, {ToVec3(pointOnB + normalOnB * depth), -ToVec3(normalOnB)}});
  }
};

// The objects whose boxes reach a trigger's box and that the filter lets it meet.
struct TriggerCandidates : btBroadphaseAabbCallback {
  btBroadphaseProxy* own;
  const LayerFilter& filter;
  std::vector<btCollisionObject*>& out;
  TriggerCandidates(btBroadphaseProxy* o, const LayerFilter& f, std::vector<btCollisionObject*>& v)
      : own(o), filter(f), out(v) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* p = const_cast<btBroadphaseProxy*>(proxy);
    if (p != own && filter.needBroadphaseCollision(own, p)) out.push_back(static_cast<btCollisionObject*>(p->m_clientObject));
    return true;
  }
};
// Most goods in a cargo volume lie well inside it or well outside: told apart by their
// boxes alone, without the pair's contact algorithm. A trigger's touches carry no contact
// details anyone reads, so only whether it touches matters.
enum class BoxOverlap { Inside, Apart, Unsure };
constexpr btScalar kOverlapSlack = 0.001f;  // nearer the side than this: the algorithm decides

BoxOverlap AgainstTriggerBox(const btCollisionObject& trigger, const btVector3& lo, const btVector3& hi) {
  const btCollisionShape* shape = trigger.getCollisionShape();
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return BoxOverlap::Unsure;
  const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
  const btTransform& t = trigger.getWorldTransform();
  const btVector3 centre = t.invXform((lo + hi) * 0.5f), extent = (hi - lo) * 0.5f;
  const btMatrix3x3& r = t.getBasis();
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const btScalar reach = btFabs(r[0][i]) * extent.x() + btFabs(r[1][i]) * extent.y() + btFabs(r[2][i]) * extent.z();
    const btScalar d = btFabs(centre[i]);
    if (d - reach > half[i] + kOverlapSlack) return BoxOverlap::Apart;
    if (d + reach > half[i] - kOverlapSlack) inside = false;
  }
  return inside ? BoxOverlap::Inside : BoxOverlap::Unsure;
}

// An object that is one collider (a static one, or a body of one collider).
bool IsSingleShape(const btCollisionObject& o) {
  if (o.getUserIndex() == kColliderRecord) return true;
  return o.getUserIndex() == kBodyRecord && static_cast<const BodyRecord*>(o.getUserPointer())->direct;
}
}  // namespace

void PhysicsWorld::Impl::TouchPairQuickly(btCollisionObject& trigger, btCollisionObject& other,
                                          std::vector<TriggerTouch>& out) {
  if (IsSingleShape(other)) {
    btVector3 lo, hi;
    other.getCollisionShape()->getAabb(other.getWorldTransform(), lo, hi);
    switch (AgainstTriggerBox(trigger, lo, hi)) {
      case BoxOverlap::Apart: return;
      case BoxOverlap::Inside: out.push_back({&other, -1, {}}); return;
      case BoxOverlap::Unsure: break;
    }
  }
  TouchPair(trigger, other, out);
}

void PhysicsWorld::Impl::TouchPair(btCollisionObject& trigger, btCollisionObject& other,
                                   std::vector<TriggerTouch>& out) {
  btCollisionObjectWrapper a(nullptr, trigger.getCollisionShape(), &trigger, trigger.getWorldTransform(), -1, -1);
  btCollisionObjectWrapper b(nullptr, other.getCollisionShape(), &other, other.getWorldTransform(), -1, -1);
  btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
  if (!algorithm) return;
  TouchResult result(&a, &b, trigger, out);
  algorithm->processCollision(&a, &b, dynamics.getDispatchInfo(), &result);
  algorithm->~btCollisionAlgorithm();
  dispatcher.freeCollisionAlgorithm(algorithm);
}

// Only pairs with a side the step moved need a new look: the manifolds of the others
// were made from where things still are (kinematic bodies and static objects move in the
// sync before the step, not in it).
bool PhysicsWorld::Impl::MovedInStep(const btCollisionObject* object) const {
  if (object->getUserIndex() == kBodyRecord)
    return static_cast<const BodyRecord*>(object->getUserPointer())->movedInStep == stepNumber;
  if (object->getUserIndex() != kColliderRecord) return false;
  const BodyRecord* carrier = static_cast<const ColliderRecord*>(object->getUserPointer())->carrier;
  return carrier && carrier->movedInStep == stepNumber;
}

// The trigger test, after each step: what each trigger holds, from where things ended up.
//
// Needs: every pair of a placed trigger and a collider it may interact with whose overlap
// could have changed in the step, with a contact (normal towards the trigger).
// Assumes: only bodies the step moved (awake ones, `stepMoved`) and triggers they carry
// changed place in the step; every other box in the broadphase is current; pairs where
// neither side moved keep Bullet's own manifolds (GatherContacts).
// Algorithm:
//   1. Each trigger carried by a moved body follows it, then tests everything its box
//      reaches in the broadphase.
//   2. Each moved body looks up the triggers its box reaches in `triggerTree` and tests
//      them in the order of `triggerObjects`, the order the events are given in.
//   3. A touch becomes a hit when the two interact (layers, enabled, not the same body).
// Data structures: `triggerObjects` (placed triggers), `triggerBoxes` and `triggerTree`
// (their boxes, by the same index, rebuilt when the list changes), `triggerHits` (out).
void PhysicsWorld::Impl::TestTriggers() {
  triggerHits.clear();
  if (triggerObjects.empty()) {
    stepMoved.clear();
    return;
  }
  std::vector<TriggerTouch>& touched = scratchTouches;
  std::vector<btCollisionObject*>& candidates = scratchCandidates;
  touched.clear();
  auto take = [&](ColliderRecord* trigger) {
    for (const auto& t : touched) {
      ColliderRecord* other = Resolve(t.other, t.childIndex);
      if (Interacts(trigger, other)) triggerHits.push_back({trigger, other, t.contact});
    }
    touched.clear();
  };
  for (ColliderRecord* c : triggerObjects) {
    if (!c->carrier || c->carrier->movedInStep != stepNumber) continue;
    // Carried by a body the step moved: follow it, then look at everything around,
    // whose boxes are current except those of bodies the step moved (below).
    const btTransform pose = ColliderWorldPose(*c);
    if (!(pose == c->pose)) {
      c->pose = pose;
      c->object->setWorldTransform(pose);
      dynamics.updateSingleAabb(c->object.get());
    }
    btVector3 lo, hi;
    c->object->getCollisionShape()->getAabb(pose, lo, hi);
    candidates.clear();
    TriggerCandidates near(c->object->getBroadphaseHandle(), layerFilter, candidates);
    broadphase.aabbTest(lo, hi, near);
    for (btCollisionObject* other : candidates)
      if (!OwnPartsDispatcher::CarriedBy(c->object.get(), other)) TouchPairQuickly(*c->object, *other, touched);
    take(c);
  }
  // Each body the step moved, against each trigger its box reaches now, in the order of
  // the list of triggers (the order of the events).
  if (stepMoved.empty()) return;
  UpdateTriggerTree();
  struct Reached : btDbvt::ICollide {
    std::vector<int>& out;
    explicit Reached(std::vector<int>& o) : out(o) {}
    void Process(const btDbvtNode* leaf) override { out.push_back(leaf->dataAsInt); }
  };
  std::vector<int>& reached = scratchReached;
  for (BodyRecord* b : stepMoved) {
    btBroadphaseProxy* proxy = b->body->getBroadphaseHandle();
    btVector3 lo, hi;
    b->body->getCollisionShape()->getAabb(b->body->getWorldTransform(), lo, hi);
    reached.clear();
    Reached collect(reached);
    triggerTree.collideTV(triggerTree.m_root, btDbvtVolume::FromMM(lo, hi), collect);
    if (reached.size() > 1) std::sort(reached.begin(), reached.end());
    for (const int i : reached) {
      const TriggerBox& box = triggerBoxes[static_cast<std::size_t>(i)];
      if (!layerFilter.needBroadphaseCollision(box.proxy, proxy)) continue;
      ColliderRecord* c = triggerObjects[static_cast<std::size_t>(i)];
      if (c->carrier == b) continue;
      TouchPairQuickly(*c->object, *b->body, touched);
      take(c);
    }
  }
  stepMoved.clear();  // callbacks after the step may end some of them
}

void PhysicsWorld::Impl::UpdateTriggerTree() {
  const std::size_t count = triggerObjects.size();
  bool rebuild = triggerLeaves.size() != count;
  for (std::size_t i = 0; i < count && !rebuild; ++i)
    rebuild = triggerBoxes[i].proxy != triggerObjects[i]->object->getBroadphaseHandle();
  if (rebuild) {
    triggerTree.clear();
    triggerLeaves.assign(count, nullptr);
    triggerBoxes.assign(count, TriggerBox{});
  }
  for (std::size_t i = 0; i < count; ++i) {
    btCollisionObject& t = *triggerObjects[i]->object;
    TriggerBox& box = triggerBoxes[i];
    btVector3 lo, hi;
    t.getCollisionShape()->getAabb(t.getWorldTransform(), lo, hi);
    if (!rebuild && lo == box.lo && hi == box.hi) continue;  // most triggers never move
    box.lo = lo, box.hi = hi;
    box.proxy = t.getBroadphaseHandle();
    btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    if (rebuild) {
      triggerLeaves[i] = triggerTree.insert(volume, nullptr);
      triggerLeaves[i]->dataAsInt = static_cast<int>(i);
    } else {
      triggerTree.update(triggerLeaves[i], volume);
    }
  }
}

void PhysicsWorld::Impl::GatherContacts() {
  const int count = dispatcher.getNumManifolds();
  btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = manifolds[i];
    const int points = m->getNumContacts();
    if (points == 0) continue;
    // Usually each side is one collider that is no trigger: its object carries the
    // collider's node, and one observation stands for the whole manifold.
    const int node0 = m->getBody0()->getUserIndex3(), node1 = m->getBody1()->getUserIndex3();
    if (node0 >= 0 && node1 >= 0) {
      contacts.ObserveNodesLazily(static_cast<ContactTracker::Node>(node0), static_cast<ContactTracker::Node>(node1),
                                  false, [&] { return PointDetails(m->getContactPoint(Deepest(*m))); });
      continue;
    }
    // A trigger's pair with a side the step moved was tested after the step (TestTriggers).
    if ((IsTriggerObject(m->getBody0()) || IsTriggerObject(m->getBody1())) &&
        (MovedInStep(m->getBody0()) || MovedInStep(m->getBody1())))
      continue;
    ColliderRecord* single0 = SingleCollider(m->getBody0());
    ColliderRecord* single1 = SingleCollider(m->getBody1());
    if (single0 && single1) {
      if (!Interacts(single0, single1)) continue;
      contacts.ObserveNodesLazily(single0->contactNode, single1->contactNode, single0->trigger || single1->trigger,
                                  [&] { return PointDetails(m->getContactPoint(Deepest(*m))); });
      continue;
    }
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderRecord* a = Resolve(m->getBody0(), pt.m_index0);
      ColliderRecord* b = Resolve(m->getBody1(), pt.m_index1);
      if (!Interacts(a, b)) continue;
      contacts.ObserveNodesLazily(a->contactNode, b->contactNode, a->trigger || b->trigger,
                                  [&] { return PointDetails(pt); });
    }
  }
  for (const TriggerHit& hit : triggerHits)
    contacts.ObserveNodesLazily(hit.trigger->contactNode, hit.other->contactNode, true, [&] {
      return std::pair<bool, ContactTracker::Contact>{true, hit.contact};
    });
  triggerHits.clear();  // the callbacks below may end the colliders named in them
  std::vector<ContactTracker::Event>& began = scratchBegan;
  std::vector<ContactTracker::Event>& ended = scratchEnded;
  began.clear();
  ended.clear();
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

bool PhysicsWorld::Impl::IsTriggerObject(const btCollisionObject* object) {
  return object->getUserIndex() == kColliderRecord && static_cast<ColliderRecord*>(object->getUserPointer())->trigger;
}

// The collider an object stands for when it is not a compound of several.
ColliderRecord* PhysicsWorld::Impl::SingleCollider(const btCollisionObject* object) {
  if (object->getUserIndex() == kColliderRecord) return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyRecord) return nullptr;
  auto* b = static_cast<BodyRecord*>(object->getUserPointer());
  return b->direct ? b->children.front() : nullptr;
}

bool PhysicsWorld::Impl::Interacts(const ColliderRecord* a, const ColliderRecord* b) {
  if (!a || !b || a == b) return false;
  // Parts of one body do not trigger each other.
  if (a->carrier && a->carrier == (b->owner ? b->owner : b->carrier)) return false;
  if (b->carrier && b->carrier == (a->owner ? a->owner : a->carrier)) return false;
  return true;
}

Vec3 PhysicsWorld::Impl::PointVelocity(const ColliderRecord& c, const Vec3& point) const {
  if (!c.owner || !c.owner->body) return Vec3(0, 0, 0);
  const BodyRecord& b = *c.owner;
  const btVector3 r = ToBt(point) - b.body->getCenterOfMassPosition();
  const BodyBefore& kept = before[b.slot];
  return ToVec3(kept.linear + kept.angular.cross(r));
}

const char* PhysicsWorld::Impl::CallbackName(const Component& c, EventType type) {
  static constexpr const char* kCallbacks[] = {"OnTriggerEnter", "OnTriggerExit", "OnCollisionEnter"};
  auto [it, made] = callbackNames.try_emplace(c.TypeName());
  if (made)
    for (int i = 0; i < 3; ++i) it->second[i] = fmt::format("{}.{}", c.TypeName(), kCallbacks[i]);
  return it->second[static_cast<int>(type)].c_str();
}

// To the components of the collider's object, and of its body's object if that differs.
// The caller keeps both colliders alive; a destroyed one is only marked so.
template <class F>
void PhysicsWorld::Impl::Deliver(Collider& self, const Collider& other, EventType type, F&& call) {
  if (!self.attached()) return;
  Handle<SceneObject> targets[2] = {&self.sceneObject(), nullptr};
  if (RigidBody* rb = self.attachedRigidBody())
    if (&rb->sceneObject() != &self.sceneObject()) targets[1] = &rb->sceneObject();
  for (const auto& target : targets) {
    SceneObject* object = target.get();
    if (!object) continue;
    // A callback may add or remove components: walk a copy, in a list kept for reuse.
    std::vector<std::shared_ptr<Component>> components;
    components.swap(scratchComponents);
    components.assign(object->components().begin(), object->components().end());
    for (const auto& c : components) {
      if (self.IsDestroyed() || other.IsDestroyed()) break;  // an earlier callback destroyed one side
      if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
      World::Guarded(CallbackName(*c, type), [&] { call(*c); });
    }
    components.clear();
    scratchComponents.swap(components);
    if (self.IsDestroyed() || other.IsDestroyed()) return;
  }
}

void PhysicsWorld::Dispatch() {
  auto events = std::move(impl_->events);
  impl_->events.clear();
  using Type = Impl::EventType;
  for (const auto& ev : events) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    if (!a || !b) continue;
    // Held for the event's deliveries, so that a collider destroyed by a callback can be
    // told from a live one without a weak look-up per component.
    const std::shared_ptr<Object> holdA = a->shared_from_this(), holdB = b->shared_from_this();
    auto bothAlive = [&] { return !a->IsDestroyed() && !b->IsDestroyed(); };
    switch (ev.type) {
      case Type::TriggerEnter:
        impl_->Deliver(*a, *b, ev.type, [&](Component& c) { c.OnTriggerEnter(*b); });
        if (bothAlive()) impl_->Deliver(*b, *a, ev.type, [&](Component& c) { c.OnTriggerEnter(*a); });
        break;
      case Type::TriggerExit:
        impl_->Deliver(*a, *b, ev.type, [&](Component& c) { c.OnTriggerExit(*b); });
        if (bothAlive()) impl_->Deliver(*b, *a, ev.type, [&](Component& c) { c.OnTriggerExit(*a); });
        break;
      case Type::CollisionEnter: {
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
        impl_->Deliver(*a, *b, ev.type, [&](Component& c) { c.OnCollisionEnter(forA); });
        if (bothAlive()) {
          const Collision forB = makeCollision(*a, -ev.contact.normal, -ev.relativeVelocity);
          impl_->Deliver(*b, *a, ev.type, [&](Component& c) { c.OnCollisionEnter(forB); });
        }
        break;
      }
    }
  }
  // Keep the list's room for the next step's events, unless a callback queued some.
  if (impl_->events.empty()) {
    events.clear();
    impl_->events = std::move(events);
  }
}

}  // namespace engine
