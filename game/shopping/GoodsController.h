#pragma once
// A shelf. Its children are goods items and its trigger volume reacts to shoppers: a
// shopper that drives in gets the goods one after another, each on a short flight to
// the shopper's save point and then into a free place of its cart stack. The human
// player sees a "+score" pop-up for each landing. The chain stops when any collider
// leaves the volume, when the shelf runs out, or when the cart is full; the next entry
// resumes where it stopped.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/shopping/PlayerController.h"

class GoodsController : public engine::Component {
  ENGINE_COMPONENT(GoodsController)
 public:
  // Gathering: the score pop-up template, and the goods among the shelf's children.
  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Starts the transfer of goods item `index` to the shopper numbered `playerIndex`. The
  // flight aims at the item's own attachTarget; targetPoint is not used.
  void GoodsMoveToCartStart(int index, engine::SceneObject* targetPoint, int playerIndex);

  // Read by tests and the summary.
  bool transferring() const { return isGet; }
  std::int32_t nextIndex() const { return allIndex; }

  // The shelf's goods in child order (the scene may put some in front).
  std::vector<engine::Handle<engine::SceneObject>> goodsList;
  // The shopper that last started a transfer.
  engine::Handle<engine::SceneObject> target;

 private:
  void GoodsMoveToCart(int index, engine::SceneObject* targetPoint, int playerIndex);
  engine::Routine Transfer(int index, int playerIndex);
  engine::SceneObject* FirstGoodsChild() const;
  void ShowScore(engine::SceneObject& goods, int score);

  engine::Handle<PlayerController> targetPc;
  engine::Handle<engine::SceneObject> getGoodsEffectPre;  // the score pop-up template
  bool isGet = false;
  std::int32_t allIndex = 0;
};
