/*
 * Keeps a running count and total of the scores announced on the hub and rewrites one label after
 * every message. The closing note is passed to Show as a tail and not stored, so a later AddScore
 * removes it.
 */
#include "game/scene/DeskScoreBoard.h"

#include <memory>
#include <string>
#include <vector>

#include "game/framework/EventCallback.h"
#include "game/framework/GlobalEventHandler.h"
#include "game/framework/UiEvtMsg.h"
#include "game/shopping/GoodInfo.h"

using Velmora::common::GlobalEventHandler;
using Velmora::common::GlobalEvt;
using Velmora::Orvel::Scripts::EventCallback;

void DeskScoreBoard::OnCreate() {
  GlobalEventHandler::AddListener(world(), GlobalEvt::AddScore, EventCallback::Bind<&DeskScoreBoard::OnAddScore>(this));
  GlobalEventHandler::AddListener(world(), GlobalEvt::GameTransport, EventCallback::Bind<&DeskScoreBoard::OnDone>(this));
  Show("");
}

void DeskScoreBoard::OnAddScore(const Velmora::Orvel::Scripts::EventMessagePtr& message) {
  // A null message or one of another type changes neither number; the label is just redrawn.
  if (auto* m = dynamic_cast<Velmora::common::UiEvtMsg*>(message.get())) {
    ++items;
    score += m->score;
  }
  Show("");
}

void DeskScoreBoard::OnDone(const Velmora::Orvel::Scripts::EventMessagePtr& message) {
  std::size_t kinds = 0;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so another
  // payload or a null list reports 0 kinds.
  if (message)
    if (auto* list = std::any_cast<std::shared_ptr<std::vector<Velmora::common::GoodInfo>>>(&message->data); list && *list)
      kinds = (*list)->size();
  Show("   结账完成，共 " + std::to_string(kinds) + " 件");
}

void DeskScoreBoard::Show(const std::string& tail) {
  if (auto* l = label.get()) l->text = "收银 " + std::to_string(items) + " 件   得分 " + std::to_string(score) + tail;
}
