/*
 * Moves one goods item: GoodItemProjectile steps its flight towards attachTarget along a curve,
 * and ItemAttach makes it trail a sibling under the same parent. ticker gathers flight time across
 * calls, and goodsIndex, -1 until a cart takes the item, tells ItemAttach which sibling to follow.
 */
#include "game/shopping/GoodsItemController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Log.h"

using Velmora::common::GoodItemType;

void GoodsItemController::SetGoodsType(GoodItemType value) {
  if (value != goodsType) {
    // An item not yet attached has no scene object to name.
    const std::string objectName = attached() ? sceneObject().name() : std::string();
    engine::Log::Warning(fmt::format("{0} 类型已改变:{1}=>{2}", objectName, ToString(goodsType), ToString(value)));
  }
  goodsType = value;
}

void GoodsItemController::OnFirstFrame() {
  goodsIndex = -1;
  ownerId = -1;
}

engine::Vec3 GoodsItemController::GetCurvePoint(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                                                float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

void GoodsItemController::GoodItemProjectile() {
  ticker += world().clock().deltaTime();
  // A flight of no duration is already over.
  const float t = flyTime > 0 ? std::clamp(ticker / flyTime, 0.0f, 1.0f) : 1.0f;
  engine::Transform& self = transform();
  // The curve starts anew from the current position at each step, so the path is not one fixed
  // arc; at t = 1 the weights are 0, 0 and 1 and the item sits exactly on p2.
  const engine::Vec3 p0 = self.position();
  const engine::Vec3 p2 = attachTarget->transform().position();
  const engine::Vec3 p1 = (p0 + p2) * 0.5f + engine::Vec3(0, flyHeight, 0);
  self.SetPosition(GetCurvePoint(p0, p1, p2, t));
}

void GoodsItemController::ItemAttach() {
  if (goodsIndex < 0) return;
  engine::SceneObject* parent = sceneObject().parent();
  if (!parent) return;
  // Index 0 has no predecessor and keeps the attachTarget it has.
  if (goodsIndex > 0 && static_cast<std::size_t>(goodsIndex - 1) < parent->childCount())
    attachTarget = parent->child(static_cast<std::size_t>(goodsIndex - 1));
  const engine::Vec3 q = attachTarget->transform().position();
  const float d2 = attachDis * attachDis;
  const float step = attachSpeed * world().clock().fixedDeltaTime();
  engine::Transform& self = transform();
  for (std::size_t i = 1; i < parent->childCount(); ++i) {
    const engine::Vec3 p = self.position();
    const engine::Vec3 d = q - p;
    if (glm::dot(d, d) > d2 * d2) self.SetPosition(engine::MoveTowards(p, q, step));
  }
}
