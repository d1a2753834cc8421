// The computer shoppers' side of PlayerController: navigation start-up, the search and
// random-walk steps and the follow routine. Until they are written a computer shopper
// stands still with its agent at speed 0.

#include "game/shopping/PlayerController.h"

#include "engine/core/World.h"

void PlayerController::NavigationStartUp() {
  Nav = sceneObject().GetComponent<engine::NavAgent>();
  GoodsWayPoint = world().Find("AI way-finding");
  passBy.clear();
  aIState = AIEnum::Search;
  AITimer = 0;
  TempAIRarget.Reset();
  if (auto* agent = Nav.get()) agent->speed = 0;
}

void PlayerController::AIMoveSearchWayPoint() {}

void PlayerController::AIMoveRandomWalk() {}

engine::Routine PlayerController::FollowTheWay(engine::Handle<engine::SceneObject>) { co_return; }
