/*
 * Checks PoolManager, which copies a template when it holds no idle object for it and otherwise
 * hands out the one returned earliest. SetNode deactivates an object and parks it under the pool,
 * and GetNode activates it again and moves it to the given parent, if there is one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/framework/PoolManager.h"

using engine::SceneObject;
using engine::Vec3;

namespace {
struct PoolFixture : ::testing::Test {
  engine::World world;
  PoolManager* pool = nullptr;
  SceneObject* tmpl = nullptr;
  void SetUp() override {
    auto* poolObject = world.CreateObject("Pool");
    // The offset lets the tests notice if parking an object under the pool changes its world
    // position.
    poolObject->transform().SetPosition({100, 0, 0});
    pool = poolObject->AddComponent<PoolManager>();
    tmpl = world.CreateTemplate("Crate");
    // The child shows that a copy includes the whole tree, not only the root.
    world.CreateObject("lid", tmpl);
  }
};
}  // namespace

TEST_F(PoolFixture, RegistersItselfAsTheInstance) { EXPECT_EQ(PoolManager::Instance(), pool); }

TEST_F(PoolFixture, AnEmptyPoolMakesDistinctCopiesNamedLikeTheTemplate) {
  SceneObject* a = pool->GetNode(*tmpl);
  SceneObject* b = pool->GetNode(*tmpl);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Crate");
  EXPECT_EQ(b->name(), "Crate");
  EXPECT_EQ(a->parent(), nullptr);  // a new copy without a parent sits at the scene root
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->childCount(), 1u);
}

TEST_F(PoolFixture, AReturnedObjectComesBackActiveUnderTheParentWhereItWasReturned) {
  auto* p = world.CreateObject("p");
  p->transform().SetPosition({0, 5, 0});
  SceneObject* a = pool->GetNode(*tmpl);
  a->transform().SetPosition({1, 2, 3});
  pool->SetNode(*a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), &pool->sceneObject());

  SceneObject* again = pool->GetNode(*tmpl, p);
  EXPECT_EQ(again, a);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->parent(), p);
  // The world position survives both moves. Had the local position been kept instead, the parent
  // at (0, 5, 0) would put the object at (1, 7, 3).
  EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
}

TEST_F(PoolFixture, ObjectsOfOneNameComeBackInTheOrderTheyWereReturned) {
  SceneObject* a = pool->GetNode(*tmpl);
  SceneObject* b = pool->GetNode(*tmpl);
  pool->SetNode(*a);
  pool->SetNode(*b);
  SceneObject* first = pool->GetNode(*tmpl);
  SceneObject* second = pool->GetNode(*tmpl);
  EXPECT_EQ(first, a);
  EXPECT_EQ(second, b);
  EXPECT_EQ(first->parent(), &pool->sceneObject());  // no parent given: stays under the pool
  EXPECT_TRUE(first->activeSelf());
  EXPECT_NE(pool->GetNode(*tmpl), a);  // the queue is empty again
}

TEST_F(PoolFixture, AnObjectDestroyedWhilePooledIsNeverHandedOut) {
  SceneObject* a = pool->GetNode(*tmpl);
  pool->SetNode(*a);
  world.DestroyImmediate(a);
  SceneObject* fresh = pool->GetNode(*tmpl);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyed());
  // A reused object would still sit under the pool, so a null parent marks this one as a new copy.
  EXPECT_EQ(fresh->parent(), nullptr);
}
