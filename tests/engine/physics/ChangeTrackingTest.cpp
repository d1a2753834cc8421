// A step places again only what changed since the last one; these check that everything
// that did change is seen, wherever the change was made.
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ContactTracker.h"

namespace engine::test {
namespace {

// Height of the first solid thing under (x, z), triggers ignored.
std::optional<float> GroundAt(PhysicsWorld& physics, float x, float z = 0) {
  auto hit = physics.Raycast(Ray{{x, 20, z}, {0, -1, 0}}, kInfiniteDistance, kDefaultRaycastLayers,
                             QueryTriggers::Ignore);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

TEST(ChangeTracking, StaticCollidersAreFoundWhereTheirLastChangePutThem) {
  struct Scene {
    World world;
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    SceneObject* dock = world.CreateObject("Dock");  // made first, moved never after
    SceneObject* root = world.CreateObject("Store");
    SceneObject* aisle = world.CreateObject("Aisle", root);
    SceneObject* shelf = world.CreateObject("Shelf", aisle);
    BoxCollider* box = shelf->AddComponent<BoxCollider>();
    BoxCollider* twin = world.CreateObject("Twin")->AddComponent<BoxCollider>();  // the same size
    Scene() {
      SceneObject* floor = world.CreateObject("Floor");
      floor->transform().SetPosition({0, -0.5f, 0});
      floor->AddComponent<BoxCollider>()->size = {100, 1, 100};
      dock->transform().SetPosition({6, 2, 0});
      aisle->transform().SetLocalPosition({0, 1, 0});  // the shelf's top at 1.5 above x = 0
      twin->transform().SetPosition({-10, 0.5f, 0});
    }
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    float x;                     // where to look
    std::optional<float> top;    // what is found there
    std::optional<float> twin;   // and above the twin
  } cases[] = {
      {"nothing", [](Scene&) {}, 0, 1.5f, 1.0f},
      {"moved by its transform", [](Scene& s) { s.shelf->transform().SetPosition({4, 1, 0}); }, 4, 1.5f, 1.0f},
      {"left its old place", [](Scene& s) { s.shelf->transform().SetPosition({4, 1, 0}); }, 0, 0.0f, 1.0f},
      {"its parent moved", [](Scene& s) { s.aisle->transform().Translate({0, 2, 0}); }, 0, 3.5f, 1.0f},
      {"the root turned it away",
       [](Scene& s) {
         s.shelf->transform().SetLocalPosition({0, 0, 3});
         s.root->transform().SetEulerAngles({0, 90, 0});  // local +z now points along +x
       },
       3, 1.5f, 1.0f},
      {"its parent grew", [](Scene& s) { s.aisle->transform().SetLocalScale({1, 3, 1}); }, 0, 2.5f, 1.0f},
      {"moved to another parent",
       [](Scene& s) {
         SceneObject* other = s.world.CreateObject("Other");
         other->transform().SetPosition({-4, 2, 0});
         s.shelf->SetParent(other, false);
       },
       -4, 2.5f, 1.0f},
      {"moved itself, then to a parent older than that move",
       [](Scene& s) {
         s.shelf->transform().SetLocalPosition({0, 0, 0});
         s.world.Step(0.02);
         s.shelf->SetParent(s.dock, false);
       },
       6, 2.5f, 1.0f},
      {"given to another parent, which then moved",
       [](Scene& s) {
         SceneObject* yard = s.world.CreateObject("Yard");
         SceneObject* other = s.world.CreateObject("Other", yard);
         s.shelf->SetParent(other, false);
         s.world.Step(0.02);
         yard->transform().SetPosition({-4, 1, 0});
       },
       -4, 1.5f, 1.0f},
      {"its old parent moved after it left",
       [](Scene& s) {
         s.shelf->SetParent(nullptr, true);
         s.world.Step(0.02);
         s.aisle->transform().Translate({0, 2, 0});
       },
       0, 1.5f, 1.0f},
      {"made taller", [](Scene& s) { s.box->size = {1, 3, 1}; }, 0, 2.5f, 1.0f},
      {"its centre raised", [](Scene& s) { s.box->center = {0, 1, 0}; }, 0, 2.5f, 1.0f},
      {"put on a layer rays ignore", [](Scene& s) { s.shelf->SetLayer(2); }, 0, 0.0f, 1.0f},
      {"put on that layer with its parents", [](Scene& s) { s.root->SetLayerRecursively(2); }, 0, 0.0f, 1.0f},
      {"made a trigger", [](Scene& s) { s.box->isTrigger = true; }, 0, 0.0f, 1.0f},
      {"made a trigger and solid again",
       [](Scene& s) {
         s.box->isTrigger = true;
         s.world.Step(0.02);
         s.box->isTrigger = false;
       },
       0, 1.5f, 1.0f},
      {"given its twin's size, which then grew",
       [](Scene& s) {
         s.box->size = s.twin->size;
         s.twin->size = {1, 4, 1};
       },
       0, 1.5f, 2.5f},
      {"disabled", [](Scene& s) { s.box->SetEnabled(false); }, 0, 0.0f, 1.0f},
      {"disabled and enabled again",
       [](Scene& s) {
         s.box->SetEnabled(false);
         s.world.Step(0.02);
         s.box->SetEnabled(true);
       },
       0, 1.5f, 1.0f},
      {"its twin resized, not it", [](Scene& s) { s.twin->size = {1, 4, 1}; }, 0, 1.5f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool stepped : {true, false}) {  // seen by the next step, or by a query before it
      SCOPED_TRACE(stepped ? "after a step" : "before a step");
      Scene s;
      for (int i = 0; i < 3; ++i) s.world.Step(0.02);
      c.change(s);
      if (stepped) s.world.Step(0.02);
      const auto top = GroundAt(s.physics, c.x);
      ASSERT_TRUE(top.has_value());
      EXPECT_NEAR(*top, *c.top, 1e-3f);
      EXPECT_NEAR(*GroundAt(s.physics, -10), *c.twin, 1e-3f);
    }
  }
}

TEST_F(PhysicsTest, TheShapeSettingsOfRoundStaticCollidersAreSeenByTheNextStep) {
  SceneObject* post = world.CreateObject("Post");
  post->transform().SetPosition({0, 1, 0});
  auto* capsule = post->AddComponent<CapsuleCollider>();  // upright, its top at 2
  SceneObject* ball = world.CreateObject("Ball");
  ball->transform().SetPosition({5, 1, 0});
  auto* sphere = ball->AddComponent<SphereCollider>();  // its top at 1.5
  Steps(3);
  const struct {
    const char* what;
    std::function<void()> change;
    float post, ball;  // the tops found after it, one after another
  } changes[] = {
      {"the post made taller", [&] { capsule->height = 4; }, 3.0f, 1.5f},
      {"the post thicker", [&] { capsule->radius = 1; }, 3.0f, 1.5f},
      {"the post laid along x", [&] { capsule->direction = 0; }, 2.0f, 1.5f},
      {"the ball grown", [&] { sphere->radius = 1; }, 2.0f, 2.0f},
      {"the ball's centre raised", [&] { sphere->center = {0, 1, 0}; }, 2.0f, 3.0f},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    Steps(1);
    EXPECT_NEAR(*GroundAt(physics, 0), c.post, 1e-3f);
    EXPECT_NEAR(*GroundAt(physics, 5), c.ball, 1e-3f);
  }
}

TEST_F(PhysicsTest, TheSettingsOfACopyTellTheCopy) {
  SceneObject* crate = Box("Crate", {0, 0.5f, 0}, false);
  SceneObject* copy = world.Instantiate(*crate, Vec3{4, 0.5f, 0}, QuatIdentity());
  Steps(2);
  copy->GetComponent<BoxCollider>()->size = {1, 3, 1};
  Steps(1);
  EXPECT_NEAR(*GroundAt(physics, 4), 2.0f, 1e-3f);
  EXPECT_NEAR(*GroundAt(physics, 0), 1.0f, 1e-3f);
  crate->GetComponent<BoxCollider>()->center = {0, 1, 0};
  Steps(1);
  EXPECT_NEAR(*GroundAt(physics, 0), 2.0f, 1e-3f);
  EXPECT_NEAR(*GroundAt(physics, 4), 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, AStepLooksOnlyAtTheStaticCollidersThatChanged) {
  // Rows of shelves, each under its own aisle, and one box falling onto the floor: physics'
  // own moves of the box leave its part alone, and an unchanged shelf is never looked at.
  Floor();
  std::vector<SceneObject*> aisles;
  std::vector<BoxCollider*> shelves;
  for (int a = 0; a < 20; ++a) {
    SceneObject* aisle = world.CreateObject("Aisle");
    aisle->transform().SetPosition({a * 3.0f, 0, 10});
    aisles.push_back(aisle);
    for (int k = 0; k < 10; ++k) {
      SceneObject* shelf = world.CreateObject("Shelf", aisle);
      shelf->transform().SetLocalPosition({0, 0.5f, k * 2.0f});
      shelves.push_back(shelf->AddComponent<BoxCollider>());
    }
  }
  Box("Falling", {0, 4, 0});
  physics.Step(0.02f);
  EXPECT_EQ(physics.lastSync().collidersPlaced, 202);  // every one, the first time
  for (int i = 0; i < 3; ++i) physics.Step(0.02f);
  EXPECT_EQ(physics.lastSync().collidersChecked, 0);
  EXPECT_EQ(physics.lastSync().collidersPlaced, 0);

  const struct {
    const char* what;
    std::function<void()> change;
    int checked, placed;  // by the next step
    float x, z, top;      // and what is found there after it
  } changes[] = {
      {"an aisle moved", [&] { aisles[3]->transform().Translate({0, 1, 0}); }, 10, 10, 9, 14, 2.0f},
      {"a shelf resized", [&] { shelves[0]->size = {1, 2, 1}; }, 1, 1, 0, 10, 1.5f},
      {"a shelf made a trigger", [&] { shelves[1]->isTrigger = true; }, 1, 1, 0, 12, 0.0f},
      {"an aisle put on a layer rays ignore", [&] { aisles[5]->SetLayerRecursively(2); }, 10, 10, 15, 10,
       0.0f},
      {"a shelf given to another aisle",
       [&] { shelves[20]->sceneObject().SetParent(aisles[7], false); }, 1, 1, 6, 10, 0.0f},
      {"a size written again as it was", [&] { shelves[2]->size = {1, 1, 1}; }, 1, 0, 0, 14, 1.0f},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    physics.Step(0.02f);
    EXPECT_EQ(physics.lastSync().collidersChecked, c.checked);
    EXPECT_EQ(physics.lastSync().collidersPlaced, c.placed);
    EXPECT_NEAR(GroundAt(physics, c.x, c.z).value_or(-1), c.top, 1e-3f);
    physics.Step(0.02f);
    EXPECT_EQ(physics.lastSync().collidersChecked, 0);
  }
}

TEST_F(PhysicsTest, APartOfAMovingBodyFollowsChangesMadeToItWithinTheBody) {
  // The body moves every step, and moving does not change where its parts sit in it; a
  // part moved or resized by game code must be placed again all the same.
  SceneObject* cart = Box("Cart", {0, 5, 0});
  auto* rb = cart->GetComponent<RigidBody>();
  rb->useGravity = false;
  rb->angularDrag = 0;
  rb->constraints = RigidBodyConstraints::FreezeRotation;
  rb->SetVelocity({0.5f, 0, 0});
  SceneObject* basket = world.CreateObject("Basket", cart);
  basket->transform().SetLocalPosition({0, 1, 0});
  auto* box = basket->AddComponent<BoxCollider>();
  Steps(10);
  auto topAboveCart = [&] { return *GroundAt(physics, cart->transform().position().x) - cart->transform().position().y; };
  EXPECT_NEAR(topAboveCart(), 1.5f, 1e-3f);
  basket->transform().SetLocalPosition({0, 2, 0});
  Steps(3);
  EXPECT_NEAR(topAboveCart(), 2.5f, 1e-3f);
  box->size = {1, 2, 1};
  Steps(3);
  EXPECT_NEAR(topAboveCart(), 3.0f, 1e-3f);
  EXPECT_GT(cart->transform().position().x, 0.1f);  // it kept moving meanwhile
}

TEST_F(PhysicsTest, APartOnItsBodysOwnObjectFollowsItsShapeAndScaleWhileTheBodyIsCarried) {
  // Moving with its body leaves such a part where it is; changing it must not.
  SceneObject* cart = Box("Cart", {0, 5, 0});
  cart->GetComponent<RigidBody>()->isKinematic = true;
  auto* box = cart->GetComponent<BoxCollider>();
  float x = 0;
  auto carry = [&](int steps) {
    for (int i = 0; i < steps; ++i) cart->transform().SetPosition({x += 0.1f, 5, 0}), Steps(1);
  };
  auto topAboveCart = [&] { return *GroundAt(physics, x) - 5; };
  const struct {
    const char* what;
    std::function<void()> change;
    float top;
  } changes[] = {
      {"carried", [] {}, 0.5f},
      {"made taller", [&] { box->size = {1, 2, 1}; }, 1.0f},
      {"its centre raised", [&] { box->center = {0, 1, 0}; }, 2.0f},
      {"its object scaled", [&] { cart->transform().SetLocalScale({2, 2, 2}); }, 4.0f},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    carry(3);
    EXPECT_NEAR(topAboveCart(), c.top, 1e-3f);
  }
}

TEST_F(PhysicsTest, ABodyRidingOnOneThatPhysicsMovesFollowsItsShapeAndScale) {
  // The cart below is moved by the simulation alone, and that moves nothing within the
  // crate's own body; what game code changes on the crate must still be seen.
  SceneObject* cart = Box("Cart", {0, 5, 0});
  auto* rb = cart->GetComponent<RigidBody>();
  rb->useGravity = false;
  rb->constraints = RigidBodyConstraints::FreezeRotation;
  rb->SetVelocity({0.5f, 0, 0});
  SceneObject* crate = world.CreateObject("Crate", cart);
  crate->transform().SetLocalPosition({0, 2, 0});
  auto* box = crate->AddComponent<BoxCollider>();
  crate->AddComponent<RigidBody>()->isKinematic = true;
  auto topAboveCart = [&] { return *GroundAt(physics, cart->transform().position().x) - cart->transform().position().y; };
  const struct {
    const char* what;
    std::function<void()> change;
    float top;
  } changes[] = {
      {"carried", [] {}, 2.5f},
      {"made taller", [&] { box->size = {1, 2, 1}; }, 3.0f},
      {"its centre raised", [&] { box->center = {0, 1, 0}; }, 4.0f},
      {"its object scaled", [&] { crate->transform().SetLocalScale({2, 2, 2}); }, 6.0f},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    Steps(1);  // the change comes after a step's write of the cart, as game code's do
    c.change();
    Steps(3);
    EXPECT_NEAR(topAboveCart(), c.top, 1e-3f);
  }
  EXPECT_GT(cart->transform().position().x, 0.1f);  // it kept moving meanwhile
}

TEST_F(PhysicsTest, AStaticColliderBecomesPartOfABodyAddedAboveIt) {
  Floor();
  SceneObject* crate = world.CreateObject("Crate");
  crate->transform().SetPosition({0, 3, 0});
  SceneObject* lid = world.CreateObject("Lid", crate);
  lid->AddComponent<BoxCollider>();
  Steps(5);
  EXPECT_NEAR(*GroundAt(physics, 0), 3.5f, 1e-3f);
  crate->AddComponent<RigidBody>();
  Steps(100);
  EXPECT_NEAR(*GroundAt(physics, 0), 1.0f, 0.05f);  // fell with its body onto the floor
  crate->GetComponent<RigidBody>()->SetEnabled(false);
  crate->transform().SetPosition({0, 5, 0});
  Steps(30);
  EXPECT_NEAR(*GroundAt(physics, 0), 5.5f, 1e-3f);  // static again, and stays where it is put
}

TEST_F(PhysicsTest, ObjectsAreWrittenExactlyWhereTheirBodiesAre) {
  // Bit for bit, zeros and their signs included, for bodies that fall straight from
  // x = 0 and x = -0 and for one turned by a push.
  Floor();
  std::vector<SceneObject*> boxes;
  boxes.push_back(Box("Zero", {0.0f, 1, 0.0f}));
  boxes.push_back(Box("NegativeZero", {-0.0f, 1, 3}));
  boxes.push_back(Box("Turned", {2, 1, 6}));
  boxes[2]->GetComponent<RigidBody>()->AddTorque({3, 1, 2}, ForceMode::VelocityChange);
  auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  for (int step = 0; step < 40; ++step) {
    Steps(1);
    for (SceneObject* box : boxes) {
      const Vec3 written = box->transform().position();
      const Vec3 simulated = box->GetComponent<RigidBody>()->position();
      for (int i = 0; i < 3; ++i) ASSERT_EQ(bits(written[i]), bits(simulated[i])) << box->name() << " " << i;
    }
  }
  EXPECT_GT(AngleBetween(boxes[2]->transform().rotation(), QuatIdentity()), 1.0f);
}

TEST(ContactTracker, PairsOfABusyColliderEndInAnyOrder) {
  // A floor touches many boxes; ending pairs from the middle of its list must leave the
  // others as they are.
  ContactTracker t;
  std::vector<ContactTracker::Event> began, ended;
  auto observe = [&](std::initializer_list<std::uint64_t> boxes) {
    for (std::uint64_t box : boxes) t.Observe(1, box, false, true, {});
    began.clear();
    ended.clear();
    t.Finish(began, ended);
  };
  observe({2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(began.size(), 8u);
  observe({2, 4, 6, 8, 9});  // 3, 5 and 7 leave
  ASSERT_EQ(ended.size(), 3u);
  EXPECT_EQ(ended[0].b, 3u);
  EXPECT_EQ(ended[2].b, 7u);
  std::vector<ContactTracker::Event> forgotten;
  t.Forget(6, forgotten);
  EXPECT_EQ(forgotten.size(), 1u);
  observe({2, 4, 8, 9, 3});  // 3 comes back, 6 is gone
  ASSERT_EQ(began.size(), 1u);
  EXPECT_EQ(began[0].b, 3u);
  EXPECT_TRUE(ended.empty());
  for (std::uint64_t box : {2u, 3u, 4u, 8u, 9u}) EXPECT_TRUE(t.Touching(1, box)) << box;
  for (std::uint64_t box : {5u, 6u, 7u}) EXPECT_FALSE(t.Touching(box, 1)) << box;
  observe({3, 2, 4});  // the last two of the first ones, moved about in the floor's list, leave
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0].b, 8u);
  EXPECT_EQ(ended[1].b, 9u);
  for (std::uint64_t box : {2u, 3u, 4u}) EXPECT_TRUE(t.Touching(1, box)) << box;
  for (std::uint64_t box : {8u, 9u}) EXPECT_FALSE(t.Touching(1, box)) << box;
  EXPECT_EQ(t.touchingCount(), 3u);
  forgotten.clear();
  t.Forget(1, forgotten);  // walks the floor's own list
  ASSERT_EQ(forgotten.size(), 3u);
  EXPECT_EQ(forgotten[0].b, 2u);
  EXPECT_EQ(forgotten[1].b, 3u);
  EXPECT_EQ(forgotten[2].b, 4u);
  EXPECT_EQ(t.touchingCount(), 0u);
}

}  // namespace
}  // namespace engine::test
