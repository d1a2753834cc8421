#include "game/scene/StoreShoppers.h"

#include <fmt/format.h>

#include "engine/anim/AnimationController.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Joystick.h"
#include "game/scene/StoreLayout.h"
#include "game/shopping/HingeController.h"
#include "game/shopping/PlayerController.h"
#include "game/shopping/StackLayerSpring.h"

using engine::SceneObject;
using engine::Vec3;
using engine::World;

namespace store {
namespace {

constexpr int kTemplateLayers = 5;
constexpr float kLayerScale = 0.5f;
// The slot grid of a layer spans 4 x 0.7 by 6 x 0.7 in the layer's own units.
const Vec3 kGridCentre{1.05f, 0, 1.75f};
const Vec3 kLayerOrigin{-kGridCentre.x * kLayerScale, 0, 0.05f};  // the grid centred over the basket

// One layer: a body that only turns about its hinge on the layer below, sprung upright.
// The layers touch nothing, so the spring works the hinge out and places each one: their
// bodies are kinematic. The first layer has no hinge: it rides on the cart and carries
// the rest.
void MakeLayer(SceneObject& layer, engine::RigidBody* below) {
  layer.SetLayer(CartStackLayer());
  layer.transform().SetLocalScale({kLayerScale, kLayerScale, kLayerScale});
  layer.AddComponent<engine::RigidBody>()->isKinematic = true;
  if (!below && layer.name() == "layer0") return;
  // The layer's extent, for rays; its layer collides with nothing.
  auto* collider = layer.AddComponent<engine::BoxCollider>();
  collider->size = {2.6f, 0.2f, 4.0f};
  collider->center = kGridCentre;
  auto* hinge = layer.AddComponent<engine::HingeJoint>();
  hinge->connectedBody = below;
  hinge->anchor = kGridCentre + Vec3(0, -1, 0);  // on the layer below, at its middle
  hinge->axis = {1, 0, 0};                       // the tower sways forwards and back
  hinge->useLimits = true;
  hinge->minAngle = -2.5f;
  hinge->maxAngle = 2.5f;
  layer.AddComponent<StackLayerSpring>();
}

}  // namespace

int CartStackLayer() {
  static const int layer = [] {
    const int named = engine::Layers::NameToLayer("CartStack");
    if (named >= 0) return named;
    for (int i = 31; i >= 8; --i)
      if (engine::Layers::LayerToName(i).empty()) {
        engine::Layers::Define(i, "CartStack");
        return i;
      }
    return 0;
  }();
  return layer;
}

CartStackTemplates BuildCartStackTemplates(World& w) {
  auto& physics = w.Service<engine::PhysicsWorld>();
  for (int other = 0; other < 32; ++other) physics.IgnoreLayerCollision(CartStackLayer(), other);

  CartStackTemplates t;
  t.layer = w.CreateTemplate("HingeLayer");
  MakeLayer(*t.layer, nullptr);
  t.stack = w.CreateTemplate("PlayerCartHinge");
  t.stack->AddComponent<HingeController>(t.layer);
  engine::RigidBody* below = nullptr;
  for (int i = 0; i < kTemplateLayers; ++i) {
    auto* layer = w.CreateObject(fmt::format("layer{}", i), t.stack);
    layer->transform().SetLocalPosition(kLayerOrigin + Vec3(0, kLayerScale * static_cast<float>(i), 0));
    MakeLayer(*layer, below);
    below = layer->GetComponent<engine::RigidBody>();
  }
  return t;
}

SceneObject* BuildShopper(World& w, const CartStackTemplates& templates, const ShopperDef& def) {
  auto* shopper = w.CreateObject(def.playerIndex == 0 ? std::string("Player") : fmt::format("Shopper_{}", def.playerIndex));
  shopper->SetTag("Player");
  shopper->transform().SetPosition(def.position);
  shopper->transform().SetEulerAngles({0, def.yaw, 0});
  // One box for the person and the cart: a second collider would report its own exits
  // from a shelf's volume.
  auto* collider = shopper->AddComponent<engine::BoxCollider>();
  collider->size = {1.4f, 1.9f, 3.1f};
  collider->center = {0, 0.95f, 1.05f};
  collider->friction = 0.1f;
  auto* body = shopper->AddComponent<engine::RigidBody>();
  body->mass = 70;
  body->useGravity = false;
  body->drag = 6;
  body->constraints = engine::RigidBodyConstraints::FreezeRotation | engine::RigidBodyConstraints::FreezePositionY;
  auto* animator = shopper->AddComponent<engine::AnimationController>();
  animator->walkSwingDegrees = 28;
  animator->walkStepsPerSecond = 2.2f;
  animator->culling = engine::AnimationController::Culling::WhenNotDrawn;  // poses only show

  BuildPersonModel(w, *shopper, def.look);
  const ShopperParts parts = BuildCartModel(w, *shopper, def.look);
  w.CreateObject("CartSaveGoods", shopper)->transform().SetLocalPosition(kCartStackOrigin);
  auto* save = w.CreateObject("savePoint", shopper);
  save->transform().SetLocalPosition(kSavePoint);
  auto* dust = w.CreateObject("RunFx", shopper);
  dust->transform().SetLocalPosition(kDustPoint);
  auto* fx = dust->AddComponent<engine::ParticleEffect>();
  fx->emitting = false;
  fx->rate = 14;
  fx->lifetime = 0.55f;
  fx->speed = 0.7f;
  fx->spread = 0.9f;
  fx->startSize = 0.16f;
  fx->gravity = 0.3f;
  fx->color = engine::Color{0.78f, 0.74f, 0.66f, 0.8f};
  fx->maxParticles = 24;

  // Turns joystick input into a facing; kept outside the shopper so it does not turn along.
  auto* direction = w.CreateObject(fmt::format("Direction_{}", def.playerIndex));

  auto* pc = shopper->AddComponent<PlayerController>();
  pc->playerIndex = def.playerIndex;
  pc->moveSpeed = 6;
  pc->savePoint = save;
  pc->playerCartHinge = templates.stack;
  pc->dynamicJoystick = def.joystick;
  pc->Direction = direction;
  pc->LeftHandRarget = parts.leftGrip;
  pc->RightHandRarget = parts.rightGrip;
  pc->RunFx = fx;
  return shopper;
}

SceneObject* BuildStoreShoppers(World& w, engine::Joystick* joystick) {
  const CartStackTemplates templates = BuildCartStackTemplates(w);
  ShopperDef player;
  player.position = kPlayerStart;
  player.joystick = joystick;
  return BuildShopper(w, templates, player);
}

}  // namespace store
