/*
 * Subscribes to GameTransportEnd on creation and calls onTransportEnd when it arrives, leaving the
 * message unread.
 */
#include "app/record/TransportEndProbe.h"

#include "game/framework/GlobalEventHandler.h"

using Velmora::common::GlobalEventHandler;
using Velmora::common::GlobalEvt;

void TransportEndProbe::OnCreate() {
  GlobalEventHandler::AddListener(world(), GlobalEvt::GameTransportEnd,
                                  Velmora::Orvel::Scripts::EventCallback::Bind<&TransportEndProbe::Heard>(this));
}

void TransportEndProbe::Heard(const Velmora::Orvel::Scripts::EventMessagePtr&) {
  // Calling an empty std::function would throw.
  if (onTransportEnd) onTransportEnd();
}
