/*
 * Carries a round from its countdown to the truck's departure. When the countdown routine runs
 * out, a camera tween starts, and its completion gathers the cart's goods, enters GameTransport
 * and shows the transport panel. The GameTransportEnd event then sets GameEnd and starts two
 * chained routines that drive the truck off and stop it. StartGame starts only the countdown and
 * leaves GameState as it is.
 */
#include "game/flow/MainCanvas.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/framework/IPanelSwitch.h"
#include "game/shopping/PlayerController.h"

using Velmora::common::GlobalEventHandler;
using Velmora::common::GlobalEvt;
using Velmora::Orvel::Scripts::EventCallback;
using Velmora::Orvel::Scripts::Panel;
using Velmora::Orvel::Scripts::IPanelSwitch;

void MainCanvas::OnCreate() {
  Score.In(world()) = tempScore;
  if (auto* player = world().Find("Player")) {
    for (auto* pc : player->GetComponents<PlayerController>())
      if (pc->playerIndex == 0) playerController = pc;  // the last one with index 0
  }
  if (!playerController) engine::Log::Warning("场景中没有物体 Player 上 playerIndex 为 0 的 PlayerController");
  // The hub queues this request and applies it at a frame end, so the listener is not active as
  // soon as this returns.
  GlobalEventHandler::AddListener(world(), GlobalEvt::GameTransportEnd, EventCallback::Bind<&MainCanvas::OnTransportEnd>(this));
}

PlayerController* MainCanvas::player() const { return static_cast<PlayerController*>(playerController.get()); }

void MainCanvas::StartGame() { RestartCountDown(); }

void MainCanvas::RestartCountDown() {
  // Two countdowns running at once would both subtract from CountDownTime.
  if (_timer != 0) StopRoutine(_timer);
  _timer = 0;
  const auto id = StartRoutine(CountDown(), "CountDown");
  // A countdown that ended during its first pass has already cleared _timer.
  if (world().routines().IsRunning(id)) _timer = id;
}

engine::Routine MainCanvas::CountDown() {
  CountDownTime = countDownTime;
  while (true) {
    // Tested before the subtraction: with 0.01 s left and a 0.02 s frame the value becomes -0.01,
    // and the next pass, after the wait, ends the phase. Exactly 0 still runs one more pass.
    if (CountDownTime < 0) {
      _timer = 0;
      DoMoveToTrunk();
      co_return;
    }
    const float dt = world().clock().frameDeltaTime();
    CountDownTime -= dt;
    co_await engine::WaitSeconds{dt};
  }
}

void MainCanvas::DoMoveToTrunk() {
  auto* cam = mainCamera.get();
  auto* marker = GameTransportCameraPosition.get();
  // Without both objects no tween starts, so the hand-over in its completion callback does not run
  // either.
  if (!cam || !marker) return;
  // The camera keeps its rotation on this move.
  world()
      .Service<engine::TweenSystem>()
      .Move(cam, marker->transform().position(), cameraTransitionTime)
      .SetLink(engine::Handle<engine::Object>(this))
      .OnComplete([this] {
        // Gathered first, so ItemList is filled before the loading bay is activated.
        GiveItemToDesk();
        ToTransport();
        if (auto* panels = IPanelSwitch::Of(world())) panels->ShowPanel(Panel::Transport, true);
      });
}

void MainCanvas::GiveItemToDesk() {
  ItemList = {};
  auto* player = this->player();
  // With no player an empty stack stands in, and ItemList stays empty.
  const CartStack stack = player ? player->cartStack() : CartStack();
  for (auto* goods : stack.GoodsTopLayerFirst()) ItemList.emplace_back(goods);
  stack.LockLayers();
}

void MainCanvas::SetGameState(Game state) { GameState = state; }

void MainCanvas::ToTransport() {
  SetGameState(Game::GameTransport);
  if (auto* bay = gameTransport.get()) bay->SetActive(true);
}

void MainCanvas::OnTransportEnd(const Velmora::Orvel::Scripts::EventMessagePtr&) { TransportEnd(); }

void MainCanvas::TransportEnd() {
  SetGameState(Game::GameEnd);
  // If either is absent, only the camera moves are skipped; the truck sequence still runs.
  if (mainCamera && GameTransportTailCameraPosition) {
    auto& tail = GameTransportTailCameraPosition->transform();
    auto& tweens = world().Service<engine::TweenSystem>();
    tweens.Move(mainCamera, tail.position(), cameraTransitionTime);
    tweens.Rotate(mainCamera, tail.localEulerAngles(), cameraTransitionTailTime);
  }
  if (auto* bay = gameTransport.get()) bay->SetActive(false);
  StartRoutine(TruckStart(), "TruckStart");
}

engine::Routine MainCanvas::TruckStart() {
  const double deadline = world().clock().time() + waitOnTransEnd;
  while (world().clock().time() < deadline) co_await engine::EndOfFrame{};
  engine::Log::Info("命令卡车启动");
  if (auto* t = truck.get()) {
    t->brake = 0;
    t->motor = 1;
  }
  StartRoutine(TruckStop(), "TruckStop");
}

engine::Routine MainCanvas::TruckStop() {
  // Counted from the truck's start, so with the defaults it brakes about 1 + 3 = 4 seconds after
  // TransportEnd.
  const double deadline = world().clock().time() + waitOnTrunkGone;
  while (world().clock().time() < deadline) co_await engine::EndOfFrame{};
  engine::Log::Info("游戏结算");
  if (auto* t = truck.get()) {
    t->motor = 0;
    t->brake = 1;
  }
}

void MainCanvas::RestartGame() {
  auto& w = world();
  // Pausing slows the world's clock, so normal speed is restored before the reload.
  w.clock().SetTimeScale(1.0f);
  w.LoadScene(w.activeScene());
  engine::Log::Warning("重新开始");
}

void MainCanvas::StaticHideOrShow(engine::SceneObject* target) {
  if (target) target->SetActive(!target->activeSelf());
}
