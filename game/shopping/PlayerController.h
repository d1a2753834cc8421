#pragma once
// A shopper pushing a cart. Index 0 is the human player's shopper on the object "Player",
// steered by the joystick; other indices are computer shoppers on a navigation agent.
// The goods ride in the cart stack (see CartStack): a copy of playerCartHinge named
// "Player_<playerIndex>" under the child "CartSaveGoods". The slot grid records which
// places on the cart are taken.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/time/Routine.h"
#include "engine/ui/Joystick.h"
#include "game/shopping/AIEnum.h"
#include "game/shopping/CartSlotGrid.h"
#include "game/shopping/CartStack.h"
#include "game/shopping/PlayerEnum.h"

class PlayerController : public engine::Component {
  ENGINE_COMPONENT(PlayerController)
 public:
  // Set-up: the cart stack, the slot grid, the animation defaults.
  void OnCreate() override;
  // Finds the flow controller; then the human (camera) or computer (navigation) start-up.
  void OnFirstFrame() override;
  // End-of-play freeze, or this step's movement.
  void OnPhysicsStep() override;
  // Walking animation and run effect.
  void OnUpdate() override;
  // The hands on the cart handle.
  void OnHandGoals(int layer) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // A place on the cart for an incoming goods item: (x, level, z), x and z local to the
  // layer at index `level`; (0, -1, 0) when the cart is full. Reserves the item's cells.
  engine::Vec3 GetTheShoppingCarVector3(engine::SceneObject& TempGood);
  // Throws up to Num goods out of the cart, from the top layer down.
  void DeleteTheShoppingCarItem(int Num);
  // The knock-down reaction: the hook for the scene (an animation event); the game's own
  // code never calls it.
  void PlayerKnockDown();

  // The cart stack as a view over TempPlayerCartHinge.
  CartStack cartStack() const { return CartStack(TempPlayerCartHinge.get()); }
  // The slot grid.
  const CartSlotGrid& slotGrid() const { return ItemDictionary; }
  // How many waypoint groups a computer shopper has taken so far.
  std::size_t groupsTaken() const { return passBy.size(); }

 private:
  void StartUpHuman();
  void FreezeAtEndOfPlay();
  void PlayerMovementRb();
  void CartoonStateControl();
  void Emission(bool falg);
  bool IsGamePlaying() const;

  // Computer side (PlayerControllerNavigation.cpp).
  void NavigationStartUp();
  void AIMoveSearchWayPoint();
  void AIMoveRandomWalk();
  engine::Routine FollowTheWay(engine::Handle<engine::SceneObject> MinDistanceObject);

  // 移动属性 (movement)
  engine::Handle<engine::RigidBody> rb;

 public:
  float moveSpeed = 5;

 private:
  engine::Quat targetQuaternion{1, 0, 0, 0};

 public:
  // 堆叠点: where goods fly to from a shelf.
  engine::Handle<engine::SceneObject> savePoint;
  // 货物属性 (goods)
  std::int32_t playerIndex = 0;
  // Arrival counter of goods in this cart; -1 before the first.
  std::int32_t goodsIndex = -1;
  engine::Handle<engine::Joystick> dynamicJoystick;

 private:
  // Fixed sizes of the slot grid: columns, rows, levels.
  static constexpr std::int32_t Length = 4;
  static constexpr std::int32_t Wide = 6;
  static constexpr std::int32_t high = 60;
  // The slot grid by cell key; every key is entered as free at set-up.
  CartSlotGrid ItemDictionary{Length, Wide, high};
  float itemArraysX = 0.7f;
  float itemArraysZ = 0.7f;
  float CameraTempZ = 0;
  float CameraTempX = 0;
  engine::Handle<engine::SceneObject> Cart;  // the child "手推车", the cart model

 public:
  // 购物车铰链 (the cart hinge)
  engine::Handle<engine::SceneObject> playerCartHinge;      // template of the cart stack
  engine::Handle<engine::SceneObject> TempPlayerCartHinge;  // this shopper's copy of it

 private:
  engine::Handle<engine::Camera> mainCamera;
  engine::Handle<engine::AnimationController> PlayerAnimator;

 public:
  PlayerEnum playerState = PlayerEnum::Stay;
  // Turns joystick input into a facing.
  engine::Handle<engine::SceneObject> Direction;
  // Scene links: where the hands hold the cart handle.
  engine::Handle<engine::SceneObject> LeftHandRarget;
  engine::Handle<engine::SceneObject> RightHandRarget;

 private:
  engine::Handle<engine::Component> mainCanvas;  // the flow controller on "Canvas"

  // Computer shoppers' navigation state.
  engine::Handle<engine::NavAgent> Nav;
  // The waypoint being headed for; must be empty in the scene.
  engine::Handle<engine::SceneObject> TempAIRarget;

 public:
  float AISpeed = 5;

 private:
  engine::Handle<engine::SceneObject> GoodsWayPoint;  // "AI way-finding"
  std::map<std::int32_t, bool> passBy;                // groups already taken (keys only)
  AIEnum aIState = AIEnum::Search;

 public:
  float RandomWalkTime = 0;  // scene value: how long a random walk lasts

 private:
  float AITimer = 0;

 public:
  // 粒子 (particles): the run effect.
  engine::Handle<engine::ParticleEffect> RunFx;
};
