#pragma once
// Bullet's tree broadphase, except for objects that can touch nothing: those whose group or
// mask is empty, and those on a layer that ignores every layer. They never form a pair, yet
// in the tree every move would cost a refit and a search for pairs that are then refused.
// They wait beside the tree instead, where moving one costs a copy of its box, and ray,
// sweep and box queries still find them.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine::detail {

class QuietBroadphase : public btDbvtBroadphase {
 public:
  // `ignoredLayers`: 32 rows of bits, row l the layers that layer l ignores; the layer of
  // an object is its user index 2. Read when an object is added.
  explicit QuietBroadphase(const std::uint32_t* ignoredLayers) : ignoredLayers_(ignoredLayers) {}
  ~QuietBroadphase() override;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;

  // Objects kept out of the tree.
  std::size_t asideCount() const { return aside_.size(); }
  // Proxies aside carry -1 - (their place in aside_) as their id; the tree's are positive.
  static bool IsAside(const btBroadphaseProxy* proxy) { return proxy->m_uniqueId < 0; }

 private:
  bool TouchesNothing(const void* userPtr, int group, int mask) const;

  const std::uint32_t* ignoredLayers_;
  std::vector<btBroadphaseProxy*> aside_;
};

}  // namespace engine::detail
