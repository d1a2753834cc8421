#pragma once
// A piece of merchandise. It stands on a shelf, flies into a cart (GoodItemProjectile,
// stepped once per frame by the shelf's transfer), rides in the cart stack, and is
// described by kind in the loading phase. Its tuning values arrive with its template.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "game/shopping/IGoodItem.h"

class GoodsItemController : public engine::Component, public Velmora::common::IGoodItem {
  ENGINE_COMPONENT(GoodsItemController)

 public:
  GoodsItemController() = default;
  // For building templates: sets the kind and reward without the kind-change warning.
  GoodsItemController(Velmora::common::GoodItemType type, std::int32_t reward) : goodsType(type), reward(reward) {}

  // IGoodItem. Writing another kind logs a warning naming the object and both kinds.
  Velmora::common::GoodItemType GoodsType() const override { return goodsType; }
  void SetGoodsType(Velmora::common::GoodItemType value) override;
  std::int32_t Reward() const override { return reward; }
  void SetReward(std::int32_t value) override { reward = value; }
  engine::SceneObject& gameObject() const override { return sceneObject(); }
  Velmora::common::GoodInfo ToData() const override { return Velmora::common::GoodInfo(goodsType); }

  void SetGoodsIndex(int index) { goodsIndex = index; }
  void SetGoodsOwner(int id) { ownerId = id; }
  int GoodsIndex() const { return goodsIndex; }
  int GoodsOwner() const { return ownerId; }

  // One frame of flight towards attachTarget: the item lands exactly on the target at
  // the first step at which the accumulated flight time reaches flyTime.
  void GoodItemProjectile();
  // Quadratic Bezier point; t is clamped to [0, 1].
  static engine::Vec3 GetCurvePoint(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2, float t);
  // A follow step towards the preceding item of the same parent.
  void ItemAttach();

  void OnFirstFrame() override;

  float attachDis = 0;
  float attachSpeed = 0;
  // The point the item flies to (the receiving shopper's save point).
  engine::Handle<engine::SceneObject> attachTarget;

 private:
  int goodsIndex = -1;
  int ownerId = -1;

 public:
  std::int32_t score = 0;

 private:
  float ticker = 0;

 public:
  float flyHeight = 0;
  float flyTime = 0;
  // Height in levels and side of the square footprint in cells of the cart's slot grid.
  std::int32_t H = 0;
  std::int32_t S = 0;
  // Cell keys reserved in the cart, in reservation order.
  std::vector<std::int32_t> SpaceUsage;

 private:
  Velmora::common::GoodItemType goodsType = Velmora::common::GoodItemType::Cube;
  std::int32_t reward = 0;
};
