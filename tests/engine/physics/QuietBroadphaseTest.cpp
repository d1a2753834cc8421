// The broadphase with objects that touch nothing kept beside its tree, driven through a
// bare Bullet collision world.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/QuietBroadphase.h"

namespace {

using engine::detail::QuietBroadphase;

// Layer number used as an index into `ignored`; it must differ from 0, the layer of the ordinary
// objects in these tests.
constexpr int kQuietLayer = 5;

class QuietBroadphaseTest : public ::testing::Test {
 protected:
  // All 32 bits set means this layer ignores every layer, itself included. Only this row is
  // filled, so row 0 still has bit 5 clear.
  QuietBroadphaseTest() { ignored[kQuietLayer] = 0xffffffffu; }
  // The world keeps raw pointers, and `objects`, declared last, is freed before it, so whatever is
  // still registered has to leave first. A null handle marks an object the test already removed.
  ~QuietBroadphaseTest() override {
    for (auto& o : objects)
      if (o->getBroadphaseHandle()) world.removeCollisionObject(o.get());
  }

  // The layer goes into user index 2 before the add, because adding is what creates the broadphase
  // proxy. The fixture owns the object; the returned pointer is only borrowed.
  btCollisionObject* Add(int layer, const btVector3& at, int group = 1, int mask = -1) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&box);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setUserIndex2(layer);
    world.addCollisionObject(o.get(), group, mask);
    objects.push_back(std::move(o));
    return objects.back().get();
  }
  void MoveTo(btCollisionObject* o, const btVector3& at) {
    // Setting the transform alone would leave the old box in the broadphase; updateSingleAabb
    // recomputes it and passes it on.
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    world.updateSingleAabb(o);
  }
  const btCollisionObject* RayDownAt(float x) {
    const btVector3 from(x, 10, 0), to(x, -10, 0);
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    world.rayTest(from, to, hit);
    return hit.hasHit() ? hit.m_collisionObject : nullptr;
  }
  const btCollisionObject* SweepDownAt(float x) {
    btSphereShape ball(0.25f);
    btCollisionWorld::ClosestConvexResultCallback hit(btVector3(x, 10, 0), btVector3(x, -10, 0));
    world.convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), btVector3(x, 10, 0)),
                          btTransform(btQuaternion::getIdentity(), btVector3(x, -10, 0)), hit);
    return hit.hasHit() ? hit.m_hitCollisionObject : nullptr;
  }
  // Answers from boxes alone, with no group or mask filter, so even an object with mask 0 is
  // listed. Sorted by address because the visiting order is unspecified; expected lists need the
  // same sort.
  std::vector<const void*> InBox(const btVector3& lo, const btVector3& hi) {
    struct Collect : btBroadphaseAabbCallback {
      std::vector<const void*> found;
      bool process(const btBroadphaseProxy* p) override {
        found.push_back(p->m_clientObject);
        return true;
      }
    } collect;
    broadphase.aabbTest(lo, hi, collect);
    std::sort(collect.found.begin(), collect.found.end());
    return collect.found;
  }

  // Declared ahead of the broadphase that is built from it; tests edit it later, while the
  // broadphase is in use.
  std::uint32_t ignored[32] = {};
  QuietBroadphase broadphase{ignored};
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
};

TEST_F(QuietBroadphaseTest, ObjectsThatTouchNothingFormNoPairsYetRaysSweepsAndBoxesFindThem) {
  btCollisionObject* a = Add(0, {0, 0, 0});
  btCollisionObject* touching = Add(0, {0.5f, 0, 0});
  btCollisionObject* quiet = Add(kQuietLayer, {0.2f, 0, 0});  // overlaps both
  // On an ordinary layer, but an empty mask also rules out every pair, so it counts as set aside
  // along with the two quiet objects.
  btCollisionObject* noMask = Add(0, {-0.3f, 0, 0}, 1, 0);
  btCollisionObject* far = Add(kQuietLayer, {10, 0, 0});
  EXPECT_EQ(broadphase.asideCount(), 3u);
  world.performDiscreteCollisionDetection();
  ASSERT_EQ(broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), 1);
  const btBroadphasePair& pair = broadphase.getOverlappingPairCache()->getOverlappingPairArray()[0];
  // Which proxy comes first in a pair is not fixed, so the two sides are compared in either order.
  const std::vector<const void*> pairSides = {pair.m_pProxy0->m_clientObject, pair.m_pProxy1->m_clientObject};
  EXPECT_TRUE(std::is_permutation(pairSides.begin(), pairSides.end(),
                                  std::vector<const void*>{a, touching}.begin()));

  EXPECT_EQ(RayDownAt(10), far);
  EXPECT_EQ(SweepDownAt(10), far);
  EXPECT_EQ(RayDownAt(5), nullptr);
  std::vector<const void*> expected = {far};
  EXPECT_EQ(InBox({9, -1, -1}, {11, 1, 1}), expected);
  expected = {a, touching, quiet, noMask};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(InBox({-0.1f, -0.1f, -0.1f}, {0.1f, 0.1f, 0.1f}), expected);

  // Moved, it is found where it went; removed from the middle of the list, the others stay.
  MoveTo(far, {20, 0, 0});
  EXPECT_EQ(RayDownAt(10), nullptr);
  EXPECT_EQ(RayDownAt(20), far);
  world.removeCollisionObject(quiet);
  EXPECT_EQ(broadphase.asideCount(), 2u);
  // Moving an object that stayed after the removal shows that its proxy still leads to its own
  // entry.
  MoveTo(far, {30, 0, 0});
  EXPECT_EQ(RayDownAt(30), far);
  world.removeCollisionObject(noMask);
  world.removeCollisionObject(far);
  EXPECT_EQ(broadphase.asideCount(), 0u);
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  // `touching` reaches x = 1, and the rest is room for box margins.
  EXPECT_LE(hi.x(), 1.5f);  // the tree's own objects only
}

TEST_F(QuietBroadphaseTest, AnObjectAddedAgainAfterItsLayerMayTouchSomethingJoinsTheTree) {
  btCollisionObject* a = Add(0, {0, 0, 0});
  btCollisionObject* quiet = Add(kQuietLayer, {0.5f, 0, 0});
  world.performDiscreteCollisionDetection();
  EXPECT_EQ(broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), 0);
  // Clears bit 0, so layer 5 may now touch layer 0; the remove and add below make the broadphase
  // sort the object afresh.
  ignored[kQuietLayer] &= ~1u;
  world.removeCollisionObject(quiet);
  world.addCollisionObject(quiet, 1, -1);
  EXPECT_EQ(broadphase.asideCount(), 0u);
  world.performDiscreteCollisionDetection();
  EXPECT_EQ(broadphase.getOverlappingPairCache()->getNumOverlappingPairs(), 1);
  // At x = 0.8 the ray misses `a`, which ends at 0.5, and can only meet `quiet`, which spans 0 to
  // 1.
  EXPECT_EQ(RayDownAt(0.8f), quiet);
  (void)a;
}

}  // namespace
