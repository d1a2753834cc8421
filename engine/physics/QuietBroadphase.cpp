/*
 * Splits proxies between Bullet's tree and a plain vector. The choice is made once, at creation,
 * from the filter and the layer table; afterwards the sign of a proxy's id routes each call,
 * negative ones being handled here and the rest by the base class. The id also encodes the proxy's
 * index in the vector, so the two must change together. Queries ask the tree first and then walk
 * the whole vector.
 */
#include "engine/physics/QuietBroadphase.h"

#include <LinearMath/btAabbUtil2.h>

namespace engine::detail {

namespace {
constexpr std::uint32_t kEveryLayer = 0xffffffffu;
}  // namespace

QuietBroadphase::~QuietBroadphase() {
  for (btBroadphaseProxy* p : aside_) delete p;
}

bool QuietBroadphase::TouchesNothing(const void* userPtr, int group, int mask) const {
  if (group == 0 || mask == 0) return true;
  if (!ignoredLayers_ || !userPtr) return false;
  const int layer = static_cast<const btCollisionObject*>(userPtr)->getUserIndex2();
  // The range test must come before the lookup, as the table has 32 rows. Bullet's default index
  // of -1 therefore leads to the tree.
  return layer >= 0 && layer < 32 && ignoredLayers_[layer] == kEveryLayer;
}

btBroadphaseProxy* QuietBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  if (!TouchesNothing(userPtr, collisionFilterGroup, collisionFilterMask))
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                         collisionFilterMask, dispatcher);
  auto* proxy = new btBroadphaseProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  // Taken before the push, while the size is still the new index: the first proxy gets -1, the
  // third -3.
  proxy->m_uniqueId = -1 - static_cast<int>(aside_.size());
  aside_.push_back(proxy);
  return proxy;
}

void QuietBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (!IsAside(proxy)) {
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
    return;
  }
  const auto at = static_cast<std::size_t>(-1 - proxy->m_uniqueId);
  // The last entry fills the gap and takes over the id. With ids -1, -2, -3, removing -1 moves the
  // third proxy to index 0 as -1. If the proxy is itself the last, both assignments change
  // nothing.
  aside_[at] = aside_.back();
  aside_[at]->m_uniqueId = proxy->m_uniqueId;
  aside_.pop_back();
  delete proxy;
}

void QuietBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  if (!IsAside(proxy)) {
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    return;
  }
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
}

void QuietBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  if (!IsAside(proxy)) {
    btDbvtBroadphase::getAabb(proxy, aabbMin, aabbMax);
    return;
  }
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void QuietBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
  // The same test the tree makes of its leaves, a sweep's box widening each one.
  for (btBroadphaseProxy* p : aside_) {
    // A sweep box from -0.5 to 0.5 turns a proxy spanning 2 to 3 into 1.5 to 3.5; a plain ray's
    // zero box leaves it unchanged.
    const btVector3 bounds[2] = {p->m_aabbMin - aabbMax, p->m_aabbMax - aabbMin};
    btScalar lambda = 0;
    if (btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, lambda, 0,
                   callback.m_lambda_max))
      callback.process(p);
  }
}

void QuietBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
  for (btBroadphaseProxy* p : aside_)
    if (TestAabbAgainstAabb2(aabbMin, aabbMax, p->m_aabbMin, p->m_aabbMax)) callback.process(p);
}

void QuietBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  // Must run first: it overwrites both corners, which the loop then only widens.
  btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
  for (const btBroadphaseProxy* p : aside_) {
    aabbMin.setMin(p->m_aabbMin);
    aabbMax.setMax(p->m_aabbMax);
  }
}

}  // namespace engine::detail
