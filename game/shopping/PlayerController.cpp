/*
 * Moves the human player's shopper and keeps goods on the cart of any shopper. Creation copies the
 * cart stack and sets the shopper to Stay; the first frame finds the flow controller, then starts
 * either the camera offset or the navigation. Each physics step asks the flow whether play is on,
 * then freezes, steers from input or hands over to the computer shoppers' step. These steps write
 * playerState, and the frame update turns it into animation and run effect. The slot grid and the
 * cart stack change together: placing reserves cells, throwing goods out releases them.
 */
#include "game/shopping/PlayerController.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Log.h"
#include "game/framework/Utils.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/IShoppingFlow.h"

namespace {
constexpr float kWalkAnimation = 0.2f;
// The marker's position is later read as a direction from the world origin, so the reach must
// dwarf the shopper's own coordinates. With an unrotated marker, a shopper at (5, 0, 10) and full
// input on x, the aim is (1005, 0, 10), under one degree off the x axis.
constexpr float kDirectionReach = 1000.0f;  // the marker's offset per unit of input
constexpr float kTurnDegreesPerSecond = 1000.0f;
const engine::Vec3 kThrowUp{0, 450, 0};
}  // namespace

void PlayerController::OnCreate() {
  if (auto* stackTemplate = playerCartHinge.get()) {
    auto* root = world().Instantiate(*stackTemplate);
    if (root) {  // else the copy destroyed itself while it was being created
      root->SetName(fmt::format("Player_{}", playerIndex));
      if (auto* holder = sceneObject().FindChild("CartSaveGoods")) {
        root->SetParent(holder, true);
        root->transform().SetLocalPosition({0, 0, 0});
      } else {
        engine::Log::Warning(fmt::format("{} 缺少子物体 CartSaveGoods", sceneObject().name()));
      }
      TempPlayerCartHinge = root;
    }
  }
  Cart = sceneObject().FindChild("手推车");
  rb = sceneObject().GetComponent<engine::RigidBody>();
  goodsIndex = -1;
  PlayerAnimator = sceneObject().GetComponent<engine::AnimationController>();
  if (auto* animator = PlayerAnimator.get()) animator->SetBool("gr", true);
  playerState = PlayerEnum::Stay;
}

void PlayerController::OnFirstFrame() {
  // The flow interface is not a component, so it is cross-cast to one that a handle can hold;
  // IsGamePlaying casts it back. A null flow stays null and counts as not playing.
  mainCanvas = dynamic_cast<engine::Component*>(IShoppingFlow::Find(world()));
  if (playerIndex != 0) {
    NavigationStartUp();
    return;
  }
  StartUpHuman();
}

void PlayerController::StartUpHuman() {
  mainCamera = engine::Camera::Main(world());
  if (auto* camera = mainCamera.get()) {
    const engine::Vec3 offset = camera->transform().position() - transform().position();
    CameraTempZ = offset.z;
    CameraTempX = offset.x;
  }
}

bool PlayerController::IsGamePlaying() const {
  auto* flow = dynamic_cast<const IShoppingFlow*>(mainCanvas.get());
  return flow && flow->IsGamePlaying();
}

void PlayerController::OnPhysicsStep() {
  if (!IsGamePlaying()) {
    FreezeAtEndOfPlay();
  } else if (playerIndex != 0) {
    // The mode changes inside the two step methods and at the end of FollowTheWay, so a switch
    // takes effect on the next physics step.
    if (aIState == AIEnum::RandomWalk)
      AIMoveRandomWalk();
    else
      AIMoveSearchWayPoint();
  } else {
    PlayerMovementRb();
    if (world().Service<engine::Input>().KeyDown(engine::Key::Q)) DeleteTheShoppingCarItem(3);
  }
}

// Only a shopper caught walking is locked; the lock is never released.
void PlayerController::FreezeAtEndOfPlay() {
  // Shoppers start as Stay, so steps before play begins return here and leave the body unlocked.
  // After a freeze the same test makes later steps do nothing.
  if (playerState == PlayerEnum::Stay) return;
  playerState = PlayerEnum::Stay;
  if (auto* body = rb.get()) body->constraints = engine::RigidBodyConstraints::FreezeAll;
  if (auto* agent = sceneObject().GetComponent<engine::NavAgent>()) agent->speed = 0;
}

void PlayerController::PlayerMovementRb() {
  auto& input = world().Service<engine::Input>();
  float h = input.Axis("Horizontal");
  float v = input.Axis("Vertical");
  if (auto* stick = dynamicJoystick.get()) {
    // The stick fills in per axis, only where the input axis reads zero, so keys and stick can
    // mix.
    if (h == 0) h = stick->Horizontal();
    if (v == 0) v = stick->Vertical();
  }
  auto& self = transform();
  if (auto* marker = Direction.get()) {
    marker->transform().SetPosition(self.localPosition());
    marker->transform().Translate({h * kDirectionReach, 0, v * kDirectionReach});
  }
  if (h != 0 || v != 0) {
    const engine::Vec3 aim = Direction ? Direction->transform().position() : engine::Vec3(h, 0, v);
    // A zero aim has no facing, so the previous target rotation is kept.
    if (aim.x != 0 || aim.z != 0) targetQuaternion = engine::LookRotation(aim, engine::kUp);
    const float step = world().clock().fixedDeltaTime();
    self.SetRotation(engine::RotateTowards(self.rotation(), targetQuaternion, step * kTurnDegreesPerSecond));
    // Movement follows the facing reached so far, not the input, so the shopper curves while
    // turning. Its speed does not depend on how far the stick is pushed.
    if (auto* body = rb.get()) body->MovePosition(body->position() + self.forward() * moveSpeed * step);
    playerState = PlayerEnum::Walk;
  } else {
    playerState = PlayerEnum::Stay;
  }
  if (auto* camera = mainCamera.get()) {
    auto& cam = camera->transform();
    const engine::Vec3 at = self.position();
    // The camera keeps its own height and the x and z offsets measured in StartUpHuman.
    cam.SetPosition({at.x + CameraTempX, cam.position().y, at.z + CameraTempZ});
  }
}

void PlayerController::OnUpdate() { CartoonStateControl(); }

void PlayerController::CartoonStateControl() {
  const bool walking = playerState == PlayerEnum::Walk;
  if (auto* animator = PlayerAnimator.get()) animator->SetFloat("walk", walking ? kWalkAnimation : 0.0f);
  Emission(walking);
}

void PlayerController::Emission(bool falg) {
  auto* fx = RunFx.get();
  if (fx && fx->isEmitting() != falg) fx->SetEmission(falg);
}

void PlayerController::OnHandGoals(int) {
  auto* animator = PlayerAnimator.get();
  if (!animator) return;
  const std::pair<engine::Hand, engine::SceneObject*> hands[] = {{engine::Hand::Left, LeftHandRarget.get()},
                                                                 {engine::Hand::Right, RightHandRarget.get()}};
  for (const auto& [hand, target] : hands) {
    animator->SetHandPositionWeight(hand, 1);
    animator->SetHandRotationWeight(hand, 1);
    // The weights are set even without a target; only the pose is skipped.
    if (!target) continue;
    animator->SetHandPosition(hand, target->transform().position());
    animator->SetHandRotation(hand, target->transform().rotation());
  }
}

void PlayerController::OnCollisionEnter(const engine::Collision& collision) {
  auto* other = collision.sceneObject.get();
  if (other && other->CompareTag("Player")) engine::Log::Info("玩家被撞");
}

void PlayerController::PlayerKnockDown() {
  engine::Log::Info("玩家被撞到");
  if (playerIndex == 0) DeleteTheShoppingCarItem(3);
}

engine::Vec3 PlayerController::GetTheShoppingCarVector3(engine::SceneObject& TempGood) {
  auto* goods = TempGood.GetComponent<GoodsItemController>();
  std::vector<std::int32_t> scratch;
  const std::int32_t key = goods ? ItemDictionary.Allocate(goods->H, goods->S, goods->SpaceUsage)
                                 : ItemDictionary.Allocate(0, 0, scratch);
  if (key < 0) {
    engine::Log::Info("购物车满载");
    return {0, -1, 0};
  }
  // x and z are spaced by cell size, while y is a level index, not a height: column 2, row 3,
  // level 1 gives (1.4, 1, 2.1).
  return {itemArraysX * static_cast<float>(ItemDictionary.Column(key)), static_cast<float>(ItemDictionary.Level(key)),
          itemArraysZ * static_cast<float>(ItemDictionary.Row(key))};
}

// Num must not be negative, since the count stops only at exactly zero. With Num 3, a top layer of
// 2 goods and 5 below, the top gives up 1 and the next layer 2.
void PlayerController::DeleteTheShoppingCarItem(int Num) {
  const CartStack stack = cartStack();
  for (std::size_t level = stack.layerCount(); level-- > 0;) {
    auto* layer = stack.Layer(level);
    // The counter grows while the layer shrinks, so a layer of c goods gives up
    // at most ceil(c / 2) of them before the walk moves down.
    for (std::size_t i = 0; i < layer->childCount(); ++i) {
      if (Num == 0) continue;
      auto* item = layer->child(layer->childCount() - 1);
      // Frees the cells that GetTheShoppingCarVector3 recorded in SpaceUsage; without this the
      // grid would still count them as taken.
      if (auto* goods = item->GetComponent<GoodsItemController>()) ItemDictionary.Release(goods->SpaceUsage);
      auto* body = item->AddComponent<engine::RigidBody>();
      if (auto* collider = item->GetComponent<engine::Collider>()) collider->SetEnabled(true);
      const float r1 = Utils::GetRandom(1.0f, 10.0f);
      const float r2 = Utils::GetRandom(1.0f, 10.0f);
      body->AddForce(kThrowUp + engine::Vec3(r1, 0, r2), engine::ForceMode::Force);
      // Leaving the layer lowers its child count, so the next pass picks the new last child.
      item->SetParent(nullptr, true);
      --Num;
    }
  }
}
