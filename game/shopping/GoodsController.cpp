/*
 * Empties a shelf into a shopper's cart one item at a time. A player entering the trigger sets the
 * aim of the first goods child and starts the Transfer routine, which flies the item, reserves a
 * place through PlayerController, hangs it in the matching cart layer and then starts the next
 * Transfer itself. allIndex is the place in goodsList of the item due next, and isGet, cleared by
 * the exit trigger, decides whether the chain goes on. An item's attachTarget must be set before
 * its flight starts.
 */
#include "game/shopping/GoodsController.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/TextLabel3D.h"
#include "game/shopping/CartStack.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/HingeController.h"
#include "game/shopping/IShoppingFlow.h"
#include "game/shopping/PlayerController.h"

namespace {
// Layers kept ready above the highest level in use (the root's count minus this).
constexpr int kSpareLayers = 5;
const engine::Vec3 kScoreAbove{0, 3, 0};
}  // namespace

void GoodsController::OnFirstFrame() {
  auto* flow = IShoppingFlow::Find(world());
  getGoodsEffectPre = flow ? flow->ScorePopupTemplate() : nullptr;
  // The handles stay in goodsList after goods leave the shelf, so an index keeps its meaning
  // throughout.
  for (auto* child : sceneObject().children())
    if (child->GetComponent<GoodsItemController>()) goodsList.emplace_back(child);
  isGet = false;
}

// Landed goods move under the cart, so the first goods child left here is the next one to fly.
engine::SceneObject* GoodsController::FirstGoodsChild() const {
  for (std::size_t i = 0; i < sceneObject().childCount(); ++i)
    if (auto* child = sceneObject().child(i); child->GetComponent<GoodsItemController>()) return child;
  return nullptr;
}

void GoodsController::OnTriggerEnter(engine::Collider& other) {
  auto& shopper = other.sceneObject();
  if (!shopper.CompareTag("Player") || isGet || sceneObject().childCount() == 0) return;
  engine::Log::Info("-----碰撞货物-----" + sceneObject().name());
  isGet = true;
  target = &shopper;
  targetPc = shopper.GetComponent<PlayerController>();
  auto* first = FirstGoodsChild();
  auto* pc = targetPc.get();
  if (!first || !pc) return;
  first->GetComponent<GoodsItemController>()->attachTarget = pc->savePoint;
  GoodsMoveToCartStart(allIndex, nullptr, pc->playerIndex);
}

void GoodsController::OnTriggerExit(engine::Collider&) { isGet = false; }

void GoodsController::GoodsMoveToCartStart(int index, engine::SceneObject* targetPoint, int playerIndex) {
  GoodsMoveToCart(index, targetPoint, playerIndex);
}

void GoodsController::GoodsMoveToCart(int index, engine::SceneObject*, int playerIndex) {
  StartRoutine(Transfer(index, playerIndex), "GoodsMoveToCart");
}

engine::Routine GoodsController::Transfer(int index, int playerIndex) {
  if (index < 0 || static_cast<std::size_t>(index) >= goodsList.size()) co_return;
  const engine::Handle<engine::SceneObject> item = goodsList[static_cast<std::size_t>(index)];
  if (!item) co_return;
  const engine::Handle<GoodsItemController> goods = item->GetComponent<GoodsItemController>();
  if (!goods) co_return;

  float time = 0;
  // With flyTime 0.5 and frames of 0.2 s, time runs 0.2, 0.4, 0.6 and the item gets three steps;
  // with flyTime 0 it goes straight to its place.
  while (time < goods->flyTime) {
    time += world().clock().frameDeltaTime();
    goods->GoodItemProjectile();
    co_await engine::NextFrame{};
    if (!goods) co_return;  // destroyed in flight
  }

  auto* pc = targetPc.get();
  if (!pc) co_return;
  ++pc->goodsIndex;
  const engine::Vec3 slot = pc->GetTheShoppingCarVector3(*item);
  // A full cart ends the chain before allIndex moves on, so a later entry tries the same item
  // again.
  if (slot.y == -1) {
    engine::Log::Info("购物车满了");
    co_return;
  }
  const int level = static_cast<int>(slot.y);

  auto* holder = target ? target->FindChild("CartSaveGoods") : nullptr;
  auto* root = holder ? holder->FindChild(fmt::format("Player_{}", playerIndex)) : nullptr;
  if (!root) co_return;
  const CartStack stack(root);
  auto* layer = stack.Layer(static_cast<std::size_t>(level));
  if (!layer) co_return;  // a template without enough layers: the goods stay where they landed
  item->SetParent(layer, true);
  // The signed cast keeps a stack of fewer than five layers from wrapping. With 10 layers, level 5
  // adds nothing (10 - 5 = 5) and level 6 adds one layer.
  if (static_cast<int>(stack.layerCount()) - kSpareLayers < level)
    if (auto* hinge = root->GetComponent<HingeController>()) hinge->AddHingeLayer();

  goods->SetGoodsIndex(pc->goodsIndex);
  goods->SetGoodsOwner(pc->playerIndex);
  // The layer already gives the height, so only x and z of the slot are used.
  item->transform().SetLocalPosition({slot.x, 0, slot.z});
  item->transform().SetLocalRotation(engine::QuatIdentity());
  if (playerIndex == 0) ShowScore(*item, goods->score);
  // DeleteTheShoppingCarItem adds a new body when it throws the item out.
  if (auto* body = item->GetComponent<engine::RigidBody>()) world().Destroy(body);

  if (index >= static_cast<int>(goodsList.size()) - 1) co_return;  // the shelf's last goods item
  allIndex = index + 1;
  auto* next = FirstGoodsChild();
  if (!next) co_return;
  next->GetComponent<GoodsItemController>()->attachTarget = pc->savePoint;
  // An exit during the flight lets this item land and stops the chain here.
  if (isGet) GoodsMoveToCartStart(allIndex, nullptr, playerIndex);
}

void GoodsController::ShowScore(engine::SceneObject& goods, int score) {
  auto* popupTemplate = getGoodsEffectPre.get();
  if (!popupTemplate) return;
  auto* popup = world().Instantiate(*popupTemplate, goods.transform().position() + kScoreAbove, engine::QuatIdentity());
  if (!popup || popup->childCount() == 0) return;
  if (auto* text = popup->child(0)->GetComponent<engine::TextLabel3D>()) text->text = fmt::format("+{}", score);
}
