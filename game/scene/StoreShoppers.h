#pragma once
// The shoppers: the cart-stack and layer templates they share, and the human player's
// shopper "Player" at the entrance. Computer shoppers are built the same way with another
// index and look.
#include "engine/core/Math.h"
#include "game/scene/ShopperModel.h"

namespace engine {
class Joystick;
class SceneObject;
class World;
}  // namespace engine

namespace store {

struct ShopperDef {
  int playerIndex = 0;
  engine::Vec3 position{0, 0, 0};
  float yaw = 0;  // degrees; 0 faces +z
  ShopperLook look;
  engine::Joystick* joystick = nullptr;  // the human player's
};

// Physics layer of the cart-stack layers: they take part in nothing but their joints, so
// a leaning tower neither pushes shelves nor leaves a shelf's trigger volume.
int CartStackLayer();

// The cart-stack template ("PlayerCartHinge": a HingeController and its first layers) and
// the layer template; made once per scene.
struct CartStackTemplates {
  engine::SceneObject* stack = nullptr;
  engine::SceneObject* layer = nullptr;
};
CartStackTemplates BuildCartStackTemplates(engine::World& world);

engine::SceneObject* BuildShopper(engine::World& world, const CartStackTemplates& templates, const ShopperDef& def);

// The templates and the player's shopper "Player" at the entrance.
engine::SceneObject* BuildStoreShoppers(engine::World& world, engine::Joystick* joystick);

}  // namespace store
