/*
 * Casts rays into a small fixed scene and checks what they hit, in what order and under which
 * filters. The shared ray starts at y = 10 and points down, meeting the trigger volume's top at y
 * = 5, the goods at 2.5 and the floor at 0. Distances and names in the tests follow from these
 * heights. Most tests cast without a single step, so queries must work on objects that were only
 * just created.
 */
#include "PhysicsFixture.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"

namespace engine::test {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // The layer needs its name before NameToLayer() and Mask() can look it up.
    Layers::Define(8, "Goods");
    Floor();
    goods = Box("Goods", {0, 2, 0}, /*body=*/false);
    goods->SetLayer(Layers::NameToLayer("Goods"));
    volume = Trigger("Volume", {0, 4, 0});
  }
  const Ray down{{0, 10, 0}, {0, -1, 0}};
  SceneObject* goods = nullptr;
  SceneObject* volume = nullptr;
};

TEST_F(RaycastTest, NearestHitGivesPointNormalDistanceAndCollider) {
  auto hit = physics.Raycast(down, kInfiniteDistance, kAllLayers, QueryTriggers::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
  // From y = 10 down to the top of the goods at 2.5.
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
  EXPECT_EQ(hit->collider.get(), goods->GetComponent<BoxCollider>());
  EXPECT_FALSE(hit->rigidBody);
}

TEST_F(RaycastTest, LayerMaskAndTriggerChoiceDecideWhatIsHit) {
  const LayerMask goodsLayer = Layers::Mask({"Goods"});
  struct Case {
    const char* what;
    LayerMask mask;
    QueryTriggers triggers;
    const char* expected;  // name of the object hit
  } cases[] = {
      {"everything", kAllLayers, QueryTriggers::Collide, "Volume"},
      {"triggers by default", kAllLayers, QueryTriggers::UseDefault, "Volume"},
      {"no triggers", kAllLayers, QueryTriggers::Ignore, "Goods"},
      {"all but goods", ~goodsLayer, QueryTriggers::Ignore, "Floor"},
      {"goods only", goodsLayer, QueryTriggers::Collide, "Goods"},
  };
  for (const Case& c : cases) {
    auto hit = physics.Raycast(down, kInfiniteDistance, c.mask, c.triggers);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->collider->sceneObject().name(), c.expected) << c.what;
  }
  // Changes what UseDefault means, so the same plain call that would have hit the volume now
  // passes through it.
  physics.queriesHitTriggers = false;
  EXPECT_EQ(physics.Raycast(down)->collider->sceneObject().name(), "Goods");
}

TEST_F(RaycastTest, MaximumDistanceAndDefaultLayersLimitTheRay) {
  // The goods' top is 7.5 away: 5 falls short of it and 7.6 just reaches it.
  EXPECT_FALSE(physics.Raycast(down, 5.0f, kAllLayers, QueryTriggers::Ignore));
  EXPECT_TRUE(physics.Raycast(down, 7.6f, kAllLayers, QueryTriggers::Ignore));
  goods->SetLayer(2);  // "Ignore Raycast"
  EXPECT_EQ(physics.Raycast(down, kInfiniteDistance, kDefaultRaycastLayers, QueryTriggers::Ignore)
                ->collider->sceneObject().name(),
            "Floor");
}

TEST_F(RaycastTest, ColliderAroundTheOriginIsNotHit) {
  // A character's ground probe starts inside its own capsule.
  SceneObject* clown = world.CreateObject("Clown");
  clown->transform().SetPosition({5, 0, 0});
  clown->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
  clown->AddComponent<RigidBody>()->isKinematic = true;
  // The origin is 0.1 above the floor and the ray 0.15 long, so the floor is in reach. A hit on
  // the surrounding capsule would hide it.
  auto hit = physics.Raycast(Ray{{5.1f, 0.1f, 0.1f}, {0, -1, 0}}, 0.15f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->sceneObject().name(), "Floor");
  EXPECT_NEAR(hit->distance, 0.1f, 1e-3f);
}

TEST_F(RaycastTest, HitsOnATriggerCarriedByABodyNameThatBody) {
  auto* carrier = volume->AddComponent<RigidBody>();
  carrier->isKinematic = true;
  auto hit = physics.Raycast(down, kInfiniteDistance, kAllLayers, QueryTriggers::Collide);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->sceneObject().name(), "Volume");
  EXPECT_EQ(hit->rigidBody.get(), carrier);
}

TEST_F(RaycastTest, AllHitsComeNearestFirst) {
  // The expected distances are 5, 7.5 and 10, and the trigger is included by default.
  auto hits = physics.RaycastAll(down);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->sceneObject().name(), "Volume");
  EXPECT_EQ(hits[1].collider->sceneObject().name(), "Goods");
  EXPECT_EQ(hits[2].collider->sceneObject().name(), "Floor");
}

TEST_F(RaycastTest, QueriesSeeChangesMadeSinceTheLastStep) {
  // No step runs anywhere in this test, so the query itself has to pick up the move, the new body
  // and the removal.
  goods->transform().SetPosition({0, 6, 0});
  SceneObject* body = Box("Body", {3, 1, 0});
  EXPECT_NEAR(physics.Raycast(down, kInfiniteDistance, kAllLayers, QueryTriggers::Ignore)->point.y, 6.5f, 1e-3f);
  auto hit = physics.Raycast(Ray{{3, 10, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidBody.get(), body->GetComponent<RigidBody>());
  // Destroy() would wait for the end of a frame, and no frame runs here.
  world.DestroyImmediate(goods);
  EXPECT_EQ(physics.Raycast(down, kInfiniteDistance, kAllLayers, QueryTriggers::Ignore)->collider->sceneObject().name(),
            "Floor");
  EXPECT_FALSE(physics.Raycast(Ray{{0, 10, 0}, {0, 0, 0}}));  // no direction
}

}  // namespace
}  // namespace engine::test
