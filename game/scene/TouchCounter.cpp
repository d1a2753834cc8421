/*
 * Each of three listeners on the event centre raises its own count and rewrites the whole label,
 * so the text follows the counts after every notification.
 */
#include "game/scene/TouchCounter.h"

#include <string>

#include "game/legacy/EventStruct.h"
#include "game/legacy/InputEventManager.h"

void TouchCounter::OnCreate() {
  InputEventManager::Instance(world());  // the relay that feeds the centre
  EventStruct::RegisterListener(world(), GameEvent::TOUCH_DOWN, EventListenerDelegate::Bind<&TouchCounter::OnDown>(this));
  EventStruct::RegisterListener(world(), GameEvent::TOUCH_MOVE, EventListenerDelegate::Bind<&TouchCounter::OnMove>(this));
  EventStruct::RegisterListener(world(), GameEvent::TOUCH_UP, EventListenerDelegate::Bind<&TouchCounter::OnUp>(this));
  Refresh();
}

// Each removal binds the same method and object as its registration in OnCreate, so a listener
// added there needs its counterpart here; one left behind would be called on a destroyed counter.
void TouchCounter::OnDestroy() {
  EventStruct::RemoveListener(world(), GameEvent::TOUCH_DOWN, EventListenerDelegate::Bind<&TouchCounter::OnDown>(this));
  EventStruct::RemoveListener(world(), GameEvent::TOUCH_MOVE, EventListenerDelegate::Bind<&TouchCounter::OnMove>(this));
  EventStruct::RemoveListener(world(), GameEvent::TOUCH_UP, EventListenerDelegate::Bind<&TouchCounter::OnUp>(this));
}

void TouchCounter::OnDown(EventCallBack&) {
  ++downs;
  Refresh();
}

void TouchCounter::OnMove(EventCallBack&) {
  ++moves;
  Refresh();
}

void TouchCounter::OnUp(EventCallBack&) {
  ++ups;
  Refresh();
}

// Without a live label the counts still rise, and the next refresh that finds one shows the full
// totals.
void TouchCounter::Refresh() {
  if (auto* l = label.get())
    l->text = "按下 " + std::to_string(downs) + "   按住 " + std::to_string(moves) + "   抬起 " + std::to_string(ups);
}
