#pragma once
// A checkout desk that takes a given set of goods in batches: it flies them one after
// another along curves onto its anchors (filling the anchors in turn, a layer at a
// time), then scores and removes the landed batch and, after a short pause, starts the
// next. When no goods are left it reports the kinds it processed with GameTransport.
//
// It starts only when SetGoods was called before its first frame. Nothing in a game
// hands it goods: a scene wires it up.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "game/framework/Fsm.h"
#include "game/shopping/BezierCurve.h"
#include "game/shopping/GoodInfo.h"
#include "game/shopping/GoodsItemController.h"

namespace Velmora::Orvel::Scripts {

class DeskUI : public engine::Component {
  ENGINE_COMPONENT(DeskUI)
 public:
  enum class Process : std::int32_t { PushGoods = 0, DoMove = 1, HandleGoods = 2, Idle = 3 };

  using GoodsList = std::vector<engine::Handle<GoodsItemController>>;
  using KindList = std::vector<common::GoodInfo>;

  // The anchors the goods are arranged on; at least one is needed.
  std::vector<engine::Handle<engine::SceneObject>> goodsRoot;
  std::int32_t maxLayer = 6;  // layers per anchor in one batch
  float itemHeight = 0.64f;   // one layer, along the anchor's up direction
  float time = 3;             // one flight, seconds
  float pushInterval = 0.2f;  // between two launches
  float handleTime = 0.2f;    // pause after a batch has been handled
  // The current batch, in launch order.
  GoodsList onDeskList;
  // The goods still waiting: the very list given to SetGoods, emptied as they go.
  std::shared_ptr<GoodsList> totalGoods;

  // Before the desk's first frame; a later call does not start it.
  void SetGoods(std::shared_ptr<GoodsList> list);
  // Launches one item's flight onto the next free place of the batch.
  void Push(GoodsItemController* item);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

  // Flights under way (for tools and tests).
  std::size_t flightCount() const { return _curves.size(); }
  bool isPushing() const { return _isPushing; }

 private:
  void InitFsm();
  void OnStayPush();
  engine::Routine StartPush();
  void OnMoveGoods();
  void OnHandleGoods();
  void RestartPush();
  void EndHandle();

  std::shared_ptr<KindList> __itemsInfo;  // none until SetGoods
  std::vector<BezierCurve> _curves;
  // Built at creation: its callbacks belong to this desk, so a copy builds its own.
  engine::NotCopied<Fsm<Process>> _fsm;
  bool _isPushing = false;
};

const char* ToString(DeskUI::Process process);

}  // namespace Velmora::Orvel::Scripts
