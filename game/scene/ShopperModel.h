#pragma once
// The look of a shopper and the cart it pushes: the generated models of its outfit, each
// fitted to its part's box, or the renderer's simple shapes where a file is missing. The
// person stands at the object's origin facing +z with the cart ahead of it:
//   Hips -> LeftLeg / RightLeg (swing while walking), LeftArm -> LeftForearm -> LeftHand
//   (and the right side), reaching for the hand targets on the cart handle;
//   手推车: basket, handle, wheels, with LeftHandRarget / RightHandRarget on the grip.
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace store {

struct ShopperLook {
  engine::Color shirt = engine::Color::FromBytes(220, 60, 60);
  engine::Color trousers = engine::Color::FromBytes(50, 70, 140);
  engine::Color skin = engine::Color::FromBytes(240, 200, 170);
  engine::Color hair = engine::Color::FromBytes(70, 45, 30);
  engine::Color cartAccent = engine::Color::FromBytes(210, 40, 40);
  // Which of the generated outfits the parts wear ("models/Shopper_Torso_<outfit>.glb"
  // and so on; the cart is "models/ShoppingCart_<outfit>.glb"); 0 is the player's.
  int outfit = 0;
};

// Where the cart's parts are, in the shopper's frame: the basket's middle (the cart
// model's origin), the handle, the stack's base, where goods fly to, the dust.
inline constexpr float kBasketCentreZ = 1.6f;
inline constexpr float kHandleZ = 0.45f;
inline constexpr float kHandleHeight = 1.05f;
inline const engine::Vec3 kCartStackOrigin{0, 0.47f, 0.7f};  // CartSaveGoods
inline const engine::Vec3 kSavePoint{0, 2.4f, 1.6f};
inline const engine::Vec3 kDustPoint{0, 0.08f, 0.2f};

struct ShopperParts {
  engine::SceneObject* cart = nullptr;
  engine::SceneObject* leftGrip = nullptr;
  engine::SceneObject* rightGrip = nullptr;
};

void BuildPersonModel(engine::World& world, engine::SceneObject& shopper, const ShopperLook& look);
ShopperParts BuildCartModel(engine::World& world, engine::SceneObject& shopper, const ShopperLook& look);

}  // namespace store
