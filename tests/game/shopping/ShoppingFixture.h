/*
 * Builds the scene that the shopping tests share and gives them short helpers to fill it. A test
 * derives from ShoppingTest, creates shoppers, goods or shelves through the Make functions, sends
 * input through the scripted source and moves time on with Frames. The flow component on the
 * canvas stands for the game's state, so a test ends play by changing its flag. Templates are made
 * first and the shoppers refer to them; a shopper's own cart root exists after its set-up has run.
 */
#pragma once
// A small shopping floor for the tests: a stand-in flow controller on "Canvas", shoppers
// with a cart stack of a few layers, shelves of goods. Frames are stepped headless.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/TextLabel3D.h"
#include "game/shopping/GoodsController.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/HingeController.h"
#include "game/shopping/IShoppingFlow.h"
#include "game/shopping/PlayerController.h"
#include "game/shopping/Score.h"

namespace shoptest {

// Being a component as well as an IShoppingFlow, it can sit on the canvas object and be found
// there through the interface. Tests write its fields directly, even in the middle of play.
class FakeFlow : public engine::Component, public IShoppingFlow {
  ENGINE_COMPONENT(FakeFlow)
 public:
  bool IsGamePlaying() const override { return playing; }
  engine::SceneObject* ScorePopupTemplate() const override { return popup.get(); }
  bool playing = true;
  // Unset until MakePopupTemplate is called, so a test that needs score pop-ups has to call that
  // first.
  engine::Handle<engine::SceneObject> popup;
};

class ShoppingTest : public ::testing::Test {
 protected:
  // Shorter than the 0.02 s physics step, so a frame runs one step or none: six frames make 0.1 s,
  // which is five steps. Tests that need exactly one step per frame pass 0.02 to Frames.
  static constexpr double kFrame = 1.0 / 60;

  // The order of these members matters, because their initialisers use the ones above: the
  // services and the canvas need the world, the flow needs the canvas, and MakeLayerTemplate
  // creates its object in the world. Being declared first, the world is also destroyed last.
  engine::World world;
  engine::ScriptedInputSource& input = world.Service<engine::Input>().scripted();
  engine::PhysicsWorld& physics = world.Service<engine::PhysicsWorld>();
  engine::LogCapture log;
  engine::SceneObject* canvas = world.CreateObject("Canvas");
  FakeFlow* flow = canvas->AddComponent<FakeFlow>();
  engine::SceneObject* layerTemplate = MakeLayerTemplate();

  // The pop-up: a root with the 3D text on its first child.
  void MakePopupTemplate() {
    auto* popup = world.CreateTemplate("ScorePopup");
    popup->AddComponent<Score>();
    world.CreateObject("Text", popup)->AddComponent<engine::TextLabel3D>();
    flow->popup = popup;
  }

  // The template from which HingeController adds layers. Its hinge has no connected body here,
  // since the partner is the last layer of whichever stack it joins.
  engine::SceneObject* MakeLayerTemplate() {
    auto* layer = world.CreateTemplate("HingeLayer");
    auto* body = layer->AddComponent<engine::RigidBody>();
    body->useGravity = false;
    layer->AddComponent<engine::BoxCollider>()->size = {1, 0.1f, 1};
    layer->AddComponent<engine::HingeJoint>();
    return layer;
  }

  // A shopper with a cart stack of `layers` layers. Its set-up runs when it is activated,
  // here unless `activate` is false (to add parts first).
  engine::SceneObject* MakeShopper(int playerIndex, int layers = 5, engine::Vec3 at = {0, 0, 0},
                                   const std::string& name = "Player", bool activate = true) {
    auto* stack = world.CreateTemplate("Stack" + std::to_string(playerIndex));
    stack->AddComponent<HingeController>(layerTemplate);
    for (int i = 0; i < layers; ++i) {
      auto* layer = world.CreateObject("layer" + std::to_string(i), stack);
      layer->transform().SetLocalPosition({0, 0.5f * static_cast<float>(i), 0});
      auto* body = layer->AddComponent<engine::RigidBody>();
      // Kinematic layers hold their places 0.5 apart instead of falling or swinging, so tests can
      // rely on the positions. They have no hinge or collider, unlike a layer added later from the
      // template.
      body->isKinematic = true;
    }
    auto* shopper = world.CreateObject(name);
    shopper->SetActive(false);  // its set-up runs once the links are in place
    shopper->SetTag("Player");
    shopper->transform().SetPosition(at);
    shopper->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
    auto* body = shopper->AddComponent<engine::RigidBody>();
    body->useGravity = false;
    body->constraints = engine::RigidBodyConstraints::FreezeRotation;
    world.CreateObject("CartSaveGoods", shopper)->transform().SetLocalPosition({0, 1, 1});
    auto* save = world.CreateObject("savePoint", shopper);
    save->transform().SetLocalPosition({0, 1.5f, 1});
    auto* pc = shopper->AddComponent<PlayerController>();
    pc->playerIndex = playerIndex;
    pc->playerCartHinge = stack;
    pc->savePoint = save;
    // The stack, the save point and the index must be assigned before this, because activation
    // starts the set-up that reads them. With `activate` false the caller adds its parts and then
    // activates the shopper itself.
    shopper->SetActive(activate);
    return shopper;
  }

  engine::SceneObject* MakeGoods(const std::string& name, engine::SceneObject* parent, int H = 1, int S = 1,
                                 float flyTime = 0.5f, int score = 15) {
    auto* item = world.CreateObject(name, parent);
    auto* goods = item->AddComponent<GoodsItemController>(Velmora::common::GoodItemType::Cola, 3);
    goods->H = H;
    goods->S = S;
    goods->flyTime = flyTime;
    goods->flyHeight = 1;
    goods->score = score;
    // Goods begin at rest: the collider is off and the body is kinematic, so they neither block a
    // shopper nor fall. The throwing test relies on this when it checks that the collider has been
    // switched on.
    item->AddComponent<engine::BoxCollider>()->SetEnabled(false);
    item->AddComponent<engine::RigidBody>()->isKinematic = true;
    return item;
  }

  // A shelf holding `count` goods in a row, with its trigger volume on its own object.
  engine::SceneObject* MakeShelf(const std::string& name, int count, float flyTime = 0.5f, engine::Vec3 at = {10, 0, 0}) {
    auto* shelf = world.CreateObject(name);
    shelf->transform().SetPosition(at);
    auto* volume = shelf->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {3, 2, 3};
    for (int i = 0; i < count; ++i)
      MakeGoods(name + "_goods" + std::to_string(i), shelf, 1, 1, flyTime)
          ->transform()
          .SetLocalPosition({static_cast<float>(i) * 0.5f, 1, 0});
    // Added last, when the goods are already children of the shelf and the trigger volume is set.
    shelf->AddComponent<GoodsController>();
    return shelf;
  }

  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  // Dereferences without a check, so the object must carry a PlayerController.
  static PlayerController& Pc(engine::SceneObject* shopper) { return *shopper->GetComponent<PlayerController>(); }
  // The shopper's own copy of the stack, not the template. Step a frame after activation before
  // using it.
  static engine::SceneObject* Root(engine::SceneObject* shopper) { return Pc(shopper).TempPlayerCartHinge.get(); }
};

}  // namespace shoptest
