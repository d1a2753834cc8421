// The store's shopper as built for the scene: hands on the cart handle, legs swinging
// while walking, dust behind the cart only while walking.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleEffect.h"
#include "game/scene/StoreShoppers.h"
#include "game/shopping/IShoppingFlow.h"
#include "game/shopping/PlayerController.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// Stands in for the game flow and always reports play in progress, so the shopper may walk without
// the start screen being passed. It offers no score popup template, as this test collects nothing.
class Playing : public engine::Component, public IShoppingFlow {
  ENGINE_COMPONENT(Playing)
 public:
  bool IsGamePlaying() const override { return true; }
  SceneObject* ScorePopupTemplate() const override { return nullptr; }
};

TEST(StoreShopper, HandsStayOnTheHandleAndLegsSwingOnlyWhileWalking) {
  engine::World world;
  world.AddHook(engine::FramePhase::Draw, "display", [] {});  // shoppers pose only while drawn
  auto& input = world.Service<engine::Input>().scripted();
  SceneObject* shopper = nullptr;
  // The builder runs inside LoadScene, which is why shopper is captured by reference and is still
  // null until that call.
  world.RegisterScene("Shopper", [&](engine::World& w) {
    w.CreateObject("Canvas")->AddComponent<Playing>();
    shopper = store::BuildShopper(w, store::BuildCartStackTemplates(w), store::ShopperDef{});
  });
  world.LoadScene("Shopper");
  auto* leftHand = shopper->FindDescendant("LeftHand");
  auto* rightHand = shopper->FindDescendant("RightHand");
  // The grip names must match the model's spelling exactly, or the ASSERT below stops the test.
  auto* leftGrip = shopper->FindDescendant("LeftHandRarget");
  auto* rightGrip = shopper->FindDescendant("RightHandRarget");
  auto* leg = shopper->FindDescendant("LeftLeg");
  auto* dust = shopper->GetComponentInChildren<engine::ParticleEffect>();
  ASSERT_TRUE(leftHand && rightHand && leftGrip && rightGrip && leg && dust);
  // Taken before the first step, so it is the pose the leg must return to after walking.
  const engine::Quat rest = leg->transform().localRotation();

  float worstGrip = 0, widestSwing = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      world.Step(1.0 / 60);
      // Keeps the largest hand-to-grip gap over both hands and all frames, so a single frame of
      // slipping is enough to fail.
      worstGrip = std::max({worstGrip, glm::distance(leftHand->transform().position(), leftGrip->transform().position()),
                            glm::distance(rightHand->transform().position(), rightGrip->transform().position())});
      widestSwing = std::max(widestSwing, engine::AngleBetween(leg->transform().localRotation(), rest));
    }
  };
  frames(10);
  EXPECT_FALSE(dust->isEmitting());
  // This has to be checked before the key goes down: widestSwing is a running maximum and never
  // drops again.
  EXPECT_LT(widestSwing, 0.01f);
  input.PressKey(engine::Key::D);  // turning and walking
  frames(60);
  EXPECT_TRUE(dust->isEmitting());
  EXPECT_GT(widestSwing, 15.0f);
  input.ReleaseKey(engine::Key::D);
  frames(60);
  EXPECT_FALSE(dust->isEmitting());
  // Measures the current angle, since widestSwing still holds the value from the walk.
  EXPECT_LT(engine::AngleBetween(leg->transform().localRotation(), rest), 0.5f);  // back at rest
  EXPECT_LT(worstGrip, 0.02f);  // the hands never left the handle
}

}  // namespace
