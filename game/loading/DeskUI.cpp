/*
 * Runs a state machine from OnUpdate: PushGoods starts the launch routine and moves on at once,
 * DoMove advances the flights while that routine still adds to them, HandleGoods scores and
 * destroys the batch, and a timer leads back to PushGoods. Finding no goods there ends the cycle
 * in Idle. OnFirstFrame starts the machine only if SetGoods has already filled __itemsInfo.
 */
#include "game/loading/DeskUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/framework/UiEvtMsg.h"

namespace Velmora::Orvel::Scripts {

using common::GlobalEventHandler;
using common::GlobalEvt;

const char* ToString(DeskUI::Process process) {
  switch (process) {
    case DeskUI::Process::PushGoods: return "PushGoods";
    case DeskUI::Process::DoMove: return "DoMove";
    case DeskUI::Process::HandleGoods: return "HandleGoods";
    case DeskUI::Process::Idle: return "Idle";
  }
  return "?";
}

void DeskUI::SetGoods(std::shared_ptr<GoodsList> list) {
  if (!list) list = std::make_shared<GoodsList>();
  totalGoods = list;
  // The kinds are noted now because the goods are destroyed batch by batch; EndHandle reports from
  // this list.
  __itemsInfo = std::make_shared<KindList>();
  for (const auto& item : *list)
    if (auto* goods = item.get()) __itemsInfo->push_back(goods->ToData());
}

void DeskUI::OnCreate() { InitFsm(); }

void DeskUI::InitFsm() {
  _fsm->AddStata(Process::PushGoods).AddStayCallBack([this] { OnStayPush(); });
  _fsm->AddStata(Process::DoMove).AddStayCallBack([this] { OnMoveGoods(); });
  _fsm->AddStata(Process::HandleGoods).AddStayCallBack([this] { OnHandleGoods(); });
  _fsm->AddStata(Process::Idle);
}

void DeskUI::OnFirstFrame() {
  if (__itemsInfo) _fsm->ChangeState(Process::PushGoods);
}

void DeskUI::OnUpdate() { _fsm->OnUpdate(); }

void DeskUI::OnStayPush() {
  if (!totalGoods || totalGoods->empty()) {
    _fsm->ChangeState(Process::Idle);
    EndHandle();
    return;
  }
  // Set before the state changes: with no flight under way yet, DoMove would otherwise take the
  // batch as landed.
  _isPushing = true;
  StartRoutine(StartPush(), "StartPush");
  _fsm->ChangeState(Process::DoMove);
}

engine::Routine DeskUI::StartPush() {
  _isPushing = true;
  // With maxLayer 6 and 4 anchors a batch takes up to 24 goods. A handle whose item is gone uses
  // up a launch too.
  const int limit = maxLayer * static_cast<int>(goodsRoot.size());
  int launched = 0;
  while (totalGoods && !totalGoods->empty() && launched < limit) {
    const engine::Handle<GoodsItemController> item = totalGoods->front();
    totalGoods->erase(totalGoods->begin());
    Push(item.get());
    ++launched;
    co_await engine::WaitSeconds{pushInterval};
  }
  _isPushing = false;
}

void DeskUI::Push(GoodsItemController* item) {
  if (!item) {
    engine::Log::Warning("DeskUI: 商品已不存在，跳过");
    return;
  }
  if (std::any_of(onDeskList.begin(), onDeskList.end(), [item](const auto& h) { return h.get() == item; })) return;
  if (goodsRoot.empty()) {
    engine::Log::Error("DeskUI: 没有摆放商品的位置 (goodsRoot)");
    return;
  }
  const std::size_t k = onDeskList.size();
  const std::size_t a = goodsRoot.size();
  // With 3 anchors, item k = 7 goes to layer 2 of anchor 1, raised by 2 * 0.64 = 1.28.
  const std::size_t layer = k / a;
  engine::SceneObject* anchor = goodsRoot[k % a].get();
  if (!anchor) {
    engine::Log::Error("DeskUI: 摆放位置已不存在");
    return;
  }
  onDeskList.emplace_back(item);
  engine::SceneObject& object = item->sceneObject();
  object.SetParent(anchor, true);
  BezierCurve curve;
  curve.SetItem(&object);
  curve.offsetH = itemHeight * static_cast<float>(layer);
  curve.SetRoot(anchor);
  _curves.push_back(curve);
}

void DeskUI::OnMoveGoods() {
  // Both are needed: if pushInterval is longer than a flight, there can be no flights while goods
  // still wait to be launched.
  if (_curves.empty() && !_isPushing) {
    _fsm->ChangeState(Process::HandleGoods);
    return;
  }
  const float step = (1.0f / time) * world().clock().deltaTime();
  for (std::size_t i = 0; i < _curves.size();) {
    BezierCurve& curve = _curves[i];
    // Tested before t advances, so a flight ends on the update after it passes the limit. With
    // time 3 and frames of 1/60 s, a flight starting at 0 takes 182 steps to get there.
    if (curve.t >= 1.01f) {
      // The erase ends the use of the reference curve for this flight, so EndMove runs on a copy.
      BezierCurve done = curve;
      _curves.erase(_curves.begin() + static_cast<std::ptrdiff_t>(i));
      done.EndMove();
      continue;  // the next flight has moved into this place
    }
    curve.t += step;
    if (engine::SceneObject* item = curve.Item()) {
      engine::Transform& tr = item->transform();
      tr.SetPosition(curve.Evaluate(curve.t));
      // From where it is now, each frame: it faces the anchor's way sooner than linearly.
      tr.SetLocalRotation(engine::Nlerp(tr.localRotation(), engine::QuatIdentity(), curve.t));
    }
    ++i;
  }
}

void DeskUI::OnHandleGoods() {
  if (onDeskList.empty()) return;  // the restart is on its way
  for (const auto& handle : onDeskList) {
    auto* item = handle.get();
    if (!item) continue;
    auto message = std::make_shared<common::UiEvtMsg>();
    message->score = item->Reward();
    GlobalEventHandler::TriggerEvent(world(), GlobalEvt::AddScore, message);
    world().Destroy(&item->sceneObject());
  }
  // Being empty keeps later updates in this state from queuing a second restart before the timer
  // fires.
  onDeskList.clear();
  Invoke(&DeskUI::RestartPush, handleTime, "RestartPush");
}

void DeskUI::RestartPush() { _fsm->ChangeState(Process::PushGoods); }

void DeskUI::EndHandle() {
  // The message shares ownership of the list, so the reset below drops only this desk's reference.
  auto message = std::make_shared<EventMessage>(std::any(__itemsInfo));
  GlobalEventHandler::TriggerEvent(world(), GlobalEvt::GameTransport, message);
  __itemsInfo.reset();
}

}  // namespace Velmora::Orvel::Scripts
