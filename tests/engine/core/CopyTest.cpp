/*
 * Checks what World::Instantiate makes of an object hierarchy: where the copied handles point,
 * when OnCreate runs and where the copy is placed. The originals are templates, which stay
 * inactive, so their components are not created until a copy of them is.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using engine::Handle;
using engine::SceneObject;
using engine::World;

namespace {
struct Link : engine::Component {
  ENGINE_COMPONENT(Link)
 public:
  Handle<SceneObject> inner;
  Handle<SceneObject> outer;
  std::vector<Handle<Link>> links;
  int value = 0;
  // Stays -1 until OnCreate has run, and then shows which value was already in place at that
  // moment.
  int createdWithValue = -1;
  void OnCreate() override { createdWithValue = value; }
};
}  // namespace

TEST(Copy, ReferencesInsideTheHierarchyFollowTheCopyAndOutsideOnesStay) {
  World world;
  auto* outside = world.CreateObject("outside");
  auto* tmpl = world.CreateTemplate("cart");
  auto* layer = world.CreateObject("layer", tmpl);
  auto* link = tmpl->AddComponent<Link>();
  link->inner = layer;
  link->outer = outside;
  auto* layerLink = layer->AddComponent<Link>();
  // One entry points to a child's component and one to the component that holds the list, so both
  // must be redirected inside the vector too.
  link->links = {layerLink, link};
  link->value = 7;

  auto* copy = world.Instantiate(*tmpl);
  auto* copiedLink = copy->GetComponent<Link>();
  ASSERT_NE(copiedLink, nullptr);
  EXPECT_EQ(copiedLink->inner.get(), copy->child(0));
  EXPECT_EQ(copiedLink->outer.get(), outside);
  EXPECT_EQ(copiedLink->links[0].get(), copy->child(0)->GetComponent<Link>());
  EXPECT_EQ(copiedLink->links[1].get(), copiedLink);
  EXPECT_EQ(copiedLink->createdWithValue, 7);  // creation ran with all fields set
  EXPECT_EQ(copy->name(), "cart(Copy)");
  // Only the root gets the "(Copy)" suffix; children keep their names, so looking them up by name
  // still works.
  EXPECT_EQ(copy->child(0)->name(), "layer");
  // The template itself stays dormant.
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_EQ(link->createdWithValue, -1);
  EXPECT_EQ(link->inner.get(), layer);
}

TEST(Copy, PlacementAndParentAreApplied) {
  World world;
  auto* parent = world.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  auto* tmpl = world.CreateTemplate("box");
  auto* copy = world.Instantiate(*tmpl, {1, 2, 3}, engine::EulerToQuat({0, 90, 0}), parent);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_NEAR(copy->transform().position().x, 1, 1e-5);
  // The given position is in world space: under a parent at x = 10, a world x of 1 becomes a local
  // x of -9.
  EXPECT_NEAR(copy->transform().localPosition().x, -9, 1e-5);
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90, 1e-3);
}

TEST(Copy, AnExplicitPlacementIsAppliedEvenWhenItEqualsTheOriginalsOwn) {
  World world;
  auto* tmpl = world.CreateTemplate("box");
  tmpl->transform().SetLocalPosition({1, 2, 3});
  // The position equals the template's own while the rotation differs; both must arrive, so
  // equality must not be taken to mean that no placement was given.
  auto* copy = world.Instantiate(*tmpl, tmpl->transform().localPosition(), engine::EulerToQuat({0, 90, 0}));
  EXPECT_NEAR(copy->transform().position().z, 3, 1e-5);
  EXPECT_NEAR(copy->transform().eulerAngles().y, 90, 1e-3);
}
