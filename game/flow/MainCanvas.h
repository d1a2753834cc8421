#pragma once
// Runs one game: its state, the countdown of the shopping phase, the camera move to the
// loading bay and the hand-over of the cart's goods, the end of loading with the truck
// driving off, and the restart. Lives on the UI canvas object named "Canvas".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldStatic.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "game/flow/Game.h"
#include "game/framework/EventMessage.h"
#include "game/loading/Truck.h"
#include "game/shopping/GoodsItemController.h"
#include "game/shopping/IShoppingFlow.h"

class PlayerController;

class MainCanvas : public engine::Component, public IShoppingFlow {
  ENGINE_COMPONENT(MainCanvas)
 public:
  void OnCreate() override;

  // Starts the countdown from the full time (stopping a running one). Called by the
  // start screen.
  void StartGame();
  void ToTransport();
  void TransportEnd();
  // Time scale 1, then the active scene is reloaded.
  void RestartGame();
  // Every change of GameState goes through here: the flow's own steps and the start
  // screen's.
  void SetGameState(Game state);
  // Toggles the object's own active flag; for buttons wired in the scene.
  void StaticHideOrShow(engine::SceneObject* target);

  // The running countdown routine, or 0.
  engine::RoutineId countDownRoutine() const { return _timer; }
  PlayerController* player() const;
  bool IsGamePlaying() const override { return GameState == Game::GamePlaying; }
  engine::SceneObject* ScorePopupTemplate() const override { return Score.In(world()).get(); }

  engine::Handle<engine::SceneObject> tempScore;  // floating score text template
  // The same template, published for the shelves; set at creation. Kept by the world
  // across scene loads.
  static inline engine::WorldStatic<engine::Handle<engine::SceneObject>> Score;
  engine::Handle<engine::SceneObject> gameTransport;  // the loading-bay set
  Game GameState = Game::GameStart;  // read freely; written by SetGameState only
  float countDownTime = 60;  // length of the shopping phase, seconds
  // Camera markers of the loading bay.
  engine::Handle<engine::SceneObject> GameTransportCameraPosition;
  engine::Handle<engine::SceneObject> GameTransportTailCameraPosition;
  engine::Handle<engine::SceneObject> mainCamera;
  float cameraTransitionTime = 1.5f;
  float cameraTransitionTailTime = 1.5f;
  float waitOnTransEnd = 1;
  engine::Handle<Velmora::Orvel::Scripts::Truck> truck;
  float waitOnTrunkGone = 3;
  // The goods gathered from the player's cart when time is up, in gathering order.
  std::vector<engine::Handle<GoodsItemController>> ItemList;
  // The device identifier reported by the kit at its start-up; kept by the world across
  // scene loads.
  static inline engine::WorldStatic<std::string> DID;
  float CountDownTime = 0;  // remaining seconds of the shopping phase

 private:
  void RestartCountDown();
  void OnTransportEnd(const Velmora::Orvel::Scripts::EventMessagePtr& obj);
  void DoMoveToTrunk();
  void GiveItemToDesk();
  engine::Routine CountDown();
  engine::Routine TruckStart();
  engine::Routine TruckStop();

  // Held as a component so that the shopper's header may include this one.
  engine::Handle<engine::Component> playerController;
  engine::RoutineId _timer = 0;
};
