/*
 * Subscribes to AddScore on creation and passes the integer a message carries to onScore.
 */
#include "app/record/ScoreProbe.h"

#include "game/framework/GlobalEventHandler.h"

using Velmora::common::GlobalEventHandler;
using Velmora::common::GlobalEvt;

void ScoreProbe::OnCreate() {
  GlobalEventHandler::AddListener(world(), GlobalEvt::AddScore,
                                  Velmora::Orvel::Scripts::EventCallback::Bind<&ScoreProbe::Heard>(this));
}

void ScoreProbe::Heard(const Velmora::Orvel::Scripts::EventMessagePtr& message) {
  if (!message || !onScore) return;
  // The pointer form of any_cast gives null for another type instead of throwing.
  if (const int* score = std::any_cast<int>(&message->data)) onScore(*score);
}
