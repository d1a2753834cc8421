#pragma once
// A trigger volume that settles once per scene: when the player first enters it, it logs
// the total score of the goods in the player's cart stack (under the "Cart"-tagged
// object's child "Player_0"). Later entries are ignored.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class SettlementArea : public engine::Component {
  ENGINE_COMPONENT(SettlementArea)
 public:
  void OnFirstFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool settled() const { return isSettle; }

 private:
  // The score of the goods under the stack root: goods placed on the root itself and
  // goods on its layers (the root's children are layers, their children goods).
  static int SumStack(engine::SceneObject& root);

  std::vector<engine::Handle<engine::SceneObject>> settleItemList;  // the root's children at the settlement
  bool isSettle = false;
};
