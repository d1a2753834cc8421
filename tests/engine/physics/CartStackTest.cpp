// The way the shop uses physics together: a shopper pushed along by MovePosition carries a
// copied stack of hinged layers, a layer is added at run time, and goods ride on a layer
// once their own body is gone.
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"

namespace engine::test {
namespace {

class CartStackTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor();
    shopper = world.CreateObject("Shopper");
    shopper->transform().SetPosition({0, 0, 0});
    shopper->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
    auto* rb = shopper->AddComponent<RigidBody>();
    rb->constraints = RigidBodyConstraints::FreezeRotation;
    rb->mass = 60;
    SceneObject* save = world.CreateObject("CartSaveGoods", shopper);
    save->transform().SetLocalPosition({0, 0, 1.5f});

    SceneObject* stack = world.CreateTemplate("Stack");
    SceneObject* base = Layer(stack, "layer0", {0, 1, 0});
    base->GetComponent<RigidBody>()->isKinematic = true;
    SceneObject* second = Layer(stack, "layer1", {0, 2, 0});
    Hinge(second, base);
    root = world.Instantiate(*stack, save);
    root->transform().SetLocalPosition({0, 0, 0});

    layerTemplate = world.CreateTemplate("HingeLayer");
    layerTemplate->AddComponent<BoxCollider>()->size = {1, 0.1f, 1};
    layerTemplate->AddComponent<RigidBody>()->mass = 0.5f;
    layerTemplate->AddComponent<HingeJoint>()->anchor = {0, -1, 0};
  }
  SceneObject* Layer(SceneObject* parent, const std::string& name, const Vec3& local) {
    SceneObject* layer = world.CreateObject(name, parent);
    layer->transform().SetLocalPosition(local);
    layer->AddComponent<BoxCollider>()->size = {1, 0.1f, 1};
    layer->AddComponent<RigidBody>()->mass = 0.5f;
    return layer;
  }
  static void Hinge(SceneObject* layer, SceneObject* below) {
    auto* joint = layer->AddComponent<HingeJoint>();
    joint->connectedBody = below->GetComponent<RigidBody>();
    joint->anchor = {0, -1, 0};
  }
  // As the shop adds a layer: copy under the top layer, lift, re-parent, shrink, connect.
  SceneObject* AddLayer() {
    SceneObject* top = root->child(root->childCount() - 1);
    SceneObject* layer = world.Instantiate(*layerTemplate, top);
    layer->transform().SetLocalPosition({0, 1, 0});
    layer->SetParent(root, true);
    layer->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    layer->GetComponent<HingeJoint>()->connectedBody = top->GetComponent<RigidBody>();
    layer->SetName("layer" + std::to_string(root->childCount() - 1));
    return layer;
  }
  void Walk(int steps) {
    auto* rb = shopper->GetComponent<RigidBody>();
    for (int i = 0; i < steps; ++i) {
      rb->MovePosition(rb->position() + Vec3(0, 0, 2.0f * 0.02f));
      Steps(1);
    }
  }
  SceneObject* shopper = nullptr;
  SceneObject* root = nullptr;
  SceneObject* layerTemplate = nullptr;
};

TEST_F(CartStackTest, LayersStayJoinedAndFollowTheShopper) {
  Steps(20);
  SceneObject* third = AddLayer();
  Walk(100);
  const float z = shopper->transform().position().z;
  EXPECT_NEAR(z, 4.0f, 0.1f);
  for (std::size_t i = 0; i < root->childCount(); ++i) {
    SceneObject* layer = root->child(i);
    EXPECT_NEAR(layer->transform().position().z, z + 1.5f, 0.3f) << layer->name();
    if (auto* joint = layer->GetComponent<HingeJoint>()) {
      ASSERT_TRUE(joint->jointed()) << layer->name();
      const Vec3 own = layer->transform().TransformPoint(joint->anchor);
      const Vec3 other = joint->connectedBody->transform().TransformPoint(joint->connectedAnchor);
      EXPECT_LT(glm::distance(own, other), 0.1f) << layer->name();
    }
  }
  EXPECT_EQ(third->name(), "layer2");
  EXPECT_EQ(physics.stats().joints, 2);
}

TEST_F(CartStackTest, GoodsRideOnALayerOnceTheirBodyIsRemoved) {
  SceneObject* goods = Box("Goods", {5, 3, 0}, true, {0.4f, 0.4f, 0.4f});
  goods->GetComponent<BoxCollider>()->SetEnabled(false);  // as on a shelf
  Steps(5);
  SceneObject* layer = root->child(0);
  goods->SetParent(layer, true);
  goods->transform().SetLocalPosition({0.2f, 0.3f, 0.2f});  // standing on the layer
  goods->transform().SetLocalRotation(QuatIdentity());
  world.Destroy(goods->GetComponent<RigidBody>());
  Steps(1);  // its body still falls a little in this frame's step
  EXPECT_EQ(goods->GetComponent<RigidBody>(), nullptr);
  const Vec3 local = goods->transform().localPosition();
  Walk(50);
  EXPECT_EQ(goods->transform().localPosition(), local);
  EXPECT_LT(glm::distance(goods->transform().position(), layer->transform().TransformPoint(local)), 1e-4f);
  EXPECT_GT(goods->transform().position().z, 1.5f);
  // Thrown out again: a new body, its collider on, a push for one step, off the stack.
  auto* rb = goods->AddComponent<RigidBody>();
  goods->GetComponent<BoxCollider>()->SetEnabled(true);
  rb->AddForce({5, 450, 5});
  goods->SetParent(nullptr, true);
  Steps(1);
  EXPECT_GT(rb->velocity().y, 5.0f);
  EXPECT_GT(rb->velocity().x, 0.0f);
}

}  // namespace
}  // namespace engine::test
