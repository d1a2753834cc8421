/*
 * Checks that instance() follows the life of components: creating one registers it for its own
 * type, a later one of the same type replaces it, and destroying the registered one empties the
 * slot. Both tests attach components to objects in a World and read them back through the static
 * accessor.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/framework/Singleton.h"

using Velmora::Orvel::Scripts::Singleton;

namespace {
class Factory : public Singleton<Factory> {
  ENGINE_COMPONENT(Factory)
 public:
  int id = 0;
};
class Other : public Singleton<Other> {
  ENGINE_COMPONENT(Other)
 public:
  bool setUp = false;
  void OnCreate() override {
    // The base hook has to run from the override, because the test expects Other::instance() to
    // find this component.
    Singleton<Other>::OnCreate();
    setUp = true;
  }
};
}  // namespace

TEST(Singleton, TheInstanceCreatedLastWinsAndEachTypeKeepsItsOwn) {
  engine::World world;
  auto* first = world.CreateObject("a")->AddComponent<Factory>();
  auto* second = world.CreateObject("b")->AddComponent<Factory>();
  auto* other = world.CreateObject("c")->AddComponent<Other>();
  EXPECT_EQ(Factory::instance(), second);
  EXPECT_EQ(Other::instance(), other);
  EXPECT_TRUE(other->setUp);
  EXPECT_NE(first, second);
}

TEST(Singleton, ANewSceneRegistersItsOwnAndADestroyedOneReadsEmpty) {
  engine::World world;
  world.RegisterScene("shop", [](engine::World& w) { w.CreateObject("fac")->AddComponent<Factory>(); });
  world.LoadScene("shop");
  Factory* before = Factory::instance();
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(before->world().Find("fac"), &before->sceneObject());
  world.ReloadScene();
  Factory* after = Factory::instance();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(world.Find("fac"), &after->sceneObject());

  // The registered component itself goes here, so instance() must turn null instead of dangling.
  world.DestroyImmediate(&after->sceneObject());
  EXPECT_EQ(Factory::instance(), nullptr);
}
