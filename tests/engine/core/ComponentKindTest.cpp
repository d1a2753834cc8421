// Kinds declared on bases are what look-ups and the modules' walks test instead of casts;
// the per-world instance slot behind the game's singletons.
#include <gtest/gtest.h>

#include "engine/core/ComponentKind.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"

namespace {

using engine::ComponentKinds;
namespace kinds = engine::kinds;

// Stand-ins for the modules' marked bases.
class Body : public engine::Component, public engine::KindMark<kinds::kRigidBody, Body> {
  ENGINE_COMPONENT(Body)
};
// Adds no mark: the kind reaches it through Body, so look-ups by kind cover subclasses too.
class HeavyBody : public Body {
  ENGINE_COMPONENT(HeavyBody)
};
// An interface, not a component: it passes void where Body passes its own type.
struct Pointable : engine::KindMark<kinds::kPointerHandler, void> {
  virtual ~Pointable() = default;
};
struct Draggable : engine::KindMark<kinds::kPointerHandler, void> {
  virtual ~Draggable() = default;
};
// The kind arrives by two bases, but as a bit it is set once.
class Knob : public engine::Component, public Pointable, public Draggable {
  ENGINE_COMPONENT(Knob)
};
// No ENGINE_COMPONENT of its own: what it adds is still seen when it is attached.
class PointableBody : public Body, public Pointable {};
class Plain : public engine::Component {
  ENGINE_COMPONENT(Plain)
};

TEST(ComponentKinds, ComeFromEveryMarkedBaseOfTheAttachedTypeAndCopiesKeepThem) {
  engine::World world;
  auto* o = world.CreateObject("o");
  // Braced initializers run in order, so components are attached in table order, which the
  // comparison with the copy relies on.
  struct Case {
    const char* what;
    engine::Component* c;
    ComponentKinds expected;
    ComponentKinds copied;  // a copy is of the class its declaration names
  } cases[] = {
      {"a marked base", o->AddComponent<Body>(), kinds::kRigidBody, kinds::kRigidBody},
      {"a subclass of one", o->AddComponent<HeavyBody>(), kinds::kRigidBody, kinds::kRigidBody},
      {"two interfaces of one kind", o->AddComponent<Knob>(), kinds::kPointerHandler, kinds::kPointerHandler},
      {"a subclass without its own declaration", o->AddComponent<PointableBody>(),
       kinds::kRigidBody | kinds::kPointerHandler, kinds::kRigidBody},
      {"none", o->AddComponent<Plain>(), 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.c->kinds(), c.expected) << c.what;

  // PointableBody has no declaration of its own, so its copy is made as a plain Body and loses
  // kPointerHandler.
  auto* copy = world.Instantiate(*o);
  ASSERT_NE(copy, nullptr);
  const auto& copied = copy->components();
  // Guards the indexing below, which counts from the end because the object may hold components
  // ahead of the table's: with six in the list, case 0 is at 6 - 5 + 0 = 1.
  ASSERT_EQ(copied.size(), o->components().size());
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(copied[copied.size() - std::size(cases) + i]->kinds(), cases[i].copied) << cases[i].what;
}

TEST(ComponentKinds, LookUpsByAMarkedBaseFindExactlyItsComponents) {
  engine::World world;
  auto* o = world.CreateObject("o");
  o->AddComponent<Plain>();
  // Attached before the plain Body, so a look-up for Body must return this subclass first.
  auto* heavy = o->AddComponent<HeavyBody>();
  auto* body = o->AddComponent<Body>();
  EXPECT_EQ(o->GetComponent<Body>(), heavy);
  EXPECT_EQ(o->GetComponents<Body>(), (std::vector<Body*>{heavy, body}));
  // Both components have the same kind, so the kind alone cannot decide: a plain Body must not
  // pass for a HeavyBody.
  EXPECT_EQ(o->GetComponents<HeavyBody>(), (std::vector<HeavyBody*>{heavy}));
  world.DestroyImmediate(heavy);
  EXPECT_EQ(o->GetComponent<Body>(), body);
}

TEST(WorldInstance, IsOnePerWorldTheLatestWinsAndADestroyedOneLeavesItsSlot) {
  engine::World a, b;
  auto* first = a.CreateObject("first")->AddComponent<Plain>();
  auto* second = a.CreateObject("second")->AddComponent<Plain>();
  engine::WorldInstance<Plain>::Set(a, first);
  engine::WorldInstance<Plain>::Set(a, second);
  EXPECT_EQ(engine::WorldInstance<Plain>::In(a), second);
  EXPECT_EQ(engine::WorldInstance<Plain>::In(b), nullptr) << "another world has its own";
  // The slot becomes empty; it does not fall back to the first instance.
  a.DestroyImmediate(&second->sceneObject());
  EXPECT_EQ(engine::WorldInstance<Plain>::In(a), nullptr);
  a.Destroy(first);
  engine::WorldInstance<Plain>::Set(a, first);  // still alive until the frame ends
  // The step ends the frame, which completes the deferred Destroy and empties the slot that was
  // set after it.
  a.Step(0.1);
  EXPECT_EQ(engine::WorldInstance<Plain>::In(a), nullptr);
}

}  // namespace
