#pragma once
// The pointer-event flavour of Fsm: every callback receives the event that caused the
// change or the tick. Same rules as Fsm (see Fsm.h); not derived from it.
//
//   ListFsm<ScrollState> fsm;  // events are engine::PointerEvent by default
//   fsm.AddStata(ScrollState::Scrolling).AddStayCallBack([this](auto& e) { OnDrag(e); });
//   fsm.ChangeState(ScrollState::Scrolling, event);  // begin-drag
//   fsm.Tick(event);                                  // each drag
#include "engine/ui/PointerEvent.h"
#include "game/framework/FsmStateTable.h"
#include "game/framework/ListFsmState.h"

namespace Velmora::Orvel::Scripts {

template <class T, class TEventData = engine::PointerEvent>
class ListFsm {
 public:
  using State = ListFsmState<T, TEventData>;

  ListFsm() = default;
  ListFsm(const ListFsm&) = delete;
  ListFsm& operator=(const ListFsm&) = delete;

  State& AddStata(const T& state) { return _dict.Add(state); }

  void ChangeState(const T& next, const TEventData& eventData) {
    State* target = _dict.Find(next);
    if (!target || target == currentState) return;
    if (currentState && currentState->onExit) currentState->onExit(eventData);
    if (target->onEnter) target->onEnter(eventData);
    currentState = target;
  }

  void Tick(const TEventData& eventData) {
    if (currentState && currentState->onStay) currentState->onStay(eventData);
  }

 private:
  detail::FsmStateTable<T, State> _dict;
  State* currentState = nullptr;
};

}  // namespace Velmora::Orvel::Scripts
