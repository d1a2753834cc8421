/*
 * Answers ray queries against the simulated world and reports hits in terms of colliders and
 * bodies. A query syncs transforms, casts through Bullet with a filter that collects hits, and
 * sorts them by distance. The single-hit query takes the first of that list. Object kind and
 * triggers are screened before the shape test, while layers and the ray's starting point are
 * checked per collider afterwards, since one body can carry several colliders.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using bt::ToBt;
using bt::ToVec3;

namespace {
// Far enough for any scene, near enough that float hit points stay precise.
constexpr float kMaxRayLength = 5000.0f;
}  // namespace

struct PhysicsWorld::Impl::RayFilter : btCollisionWorld::RayResultCallback {
  RayFilter(const Impl& impl, const btVector3& from, const btVector3& to, LayerMask mask,
            bool hitTriggers, bool all)
      : impl(impl), from(from), to(to), mask(mask), hitTriggers(hitTriggers), all(all) {}

  // Replaces Bullet's own group and mask test, so only the record kind and the trigger flag decide
  // here.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderRecord)
      return hitTriggers || !static_cast<const ColliderRecord*>(o->getUserPointer())->trigger;
    return o->getUserIndex() == kBodyRecord;
  }

  // Returning m_closestHitFraction unchanged rejects a hit without shortening the ray, so
  // colliders behind it are still reported.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a convex child of a compound, Bullet puts the child's index in m_triangleIndex; -1 means
    // no shape info came with the hit.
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
    // The fraction runs from 0 to 1 along the ray: 0.25 of a 10 unit ray is 2.5 units.
    hit.distance = (to - from).length() * r.m_hitFraction;
    hit.collider = c->component;
    // A trigger on a body is an object of its own, carried by that body.
    const BodyRecord* body = c->owner ? c->owner : c->carrier;
    hit.rigidBody = body ? body->component : nullptr;
    // The fraction stays as it was, so farther colliders are reported too.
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

// Hits at exactly equal distances have no fixed order, so either may be returned.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  auto hits = RaycastAll(ray, maxDistance, mask, triggers);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  const float length = glm::length(ray.direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(length > 1e-8f) || !(maxDistance > 0.0f)) return {};
  SyncTransforms();
  // With a unit direction, maxDistance counts world units: (0, 0, 2) and (0, 0, 1) reach equally
  // far.
  const Vec3 dir = ray.direction / length;
  const float distance = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(ray.origin);
  const btVector3 to = ToBt(ray.origin + dir * distance);
  const bool hitTriggers = triggers == QueryTriggers::Collide ||
                           (triggers == QueryTriggers::UseDefault && queriesHitTriggers);
  Impl::RayFilter filter(*impl_, from, to, mask, hitTriggers, true);
  // Uses Bullet's GJK convex cast for convex shapes in place of its default subsimplex cast.
  filter.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  impl_->dynamics.rayTest(from, to, filter);
  std::sort(filter.hits.begin(), filter.hits.end(),
            [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  // A member of a local is not moved implicitly, so without std::move the list would be copied.
  return std::move(filter.hits);
}


}  // namespace engine
