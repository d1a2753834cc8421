#pragma once
// Counts the touch notifications of the older notification centre on a label. The centre
// outlives the scene, so the counter takes its listeners back when it goes.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/TextLabel.h"

class EventCallBack;

class TouchCounter : public engine::Component {
  ENGINE_COMPONENT(TouchCounter)
 public:
  engine::Handle<engine::TextLabel> label;
  int downs = 0;
  int moves = 0;
  int ups = 0;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnDown(EventCallBack& evt);
  void OnMove(EventCallBack& evt);
  void OnUp(EventCallBack& evt);
  void Refresh();
};
