/*
 * Adds up the goods in the cart when a Player-tagged collider first enters the volume, and logs
 * the sum. The isSettle flag is set before the stack is looked up, so an entry that finds no stack
 * still uses up the settlement and logs 0.
 */
#include "game/shopping/SettlementArea.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/framework/Utils.h"
#include "game/shopping/GoodsItemController.h"

void SettlementArea::OnFirstFrame() { isSettle = false; }

void SettlementArea::OnTriggerEnter(engine::Collider& other) {
  if (!other.sceneObject().CompareTag("Player") || isSettle) return;
  engine::Log::Info("开始结算");
  isSettle = true;

  settleItemList.clear();
  int sum = 0;
  engine::SceneObject* cart = world().FindWithTag("Cart");
  engine::SceneObject* stack = cart ? cart->FindChild("Player_0") : nullptr;
  if (stack) {
    for (engine::Transform* child : Utils::GetAllChildren(stack->transform()))
      settleItemList.emplace_back(&child->sceneObject());
    sum = SumStack(*stack);
  } else {
    engine::Log::Warning("结算：场景中没有带 Cart 标签且含 Player_0 的物体");
  }
  engine::Log::Info("结算结果：获得总分" + std::to_string(sum));
}

// A child that is goods itself counts once and its own children are not looked at; other children
// are taken as layers. Goods of 5 on the root and a layer with 3 and 4 give 12.
int SettlementArea::SumStack(engine::SceneObject& root) {
  int sum = 0;
  for (engine::SceneObject* child : root.children()) {
    if (auto* goods = child->GetComponent<GoodsItemController>()) {
      sum += goods->score;
      continue;
    }
    for (engine::SceneObject* item : child->children())
      if (auto* goods = item->GetComponent<GoodsItemController>()) sum += goods->score;
  }
  return sum;
}
