#pragma once
// A small finite-state machine with enter, stay and exit callbacks, ticked by its owner.
//
//   Fsm<Process> fsm;
//   fsm.AddStata(Process::Idle);
//   fsm.AddStata(Process::DoMove).AddStayCallBack([this] { OnMoveGoods(); });
//   fsm.ChangeState(Process::DoMove);
//   fsm.OnUpdate();  // every frame
//
// Keys compare with ==. The duplicate-registration warning shows the key's text form:
// give an enumeration a `const char* ToString(Key)` beside it to have its names shown.
// The current state changes only after the enter callback returns, so a change made
// from inside an enter callback is overridden by the outer change's target; an error
// escaping exit or enter leaves the current state as it was.
// Callbacks usually capture their owner: a component keeps its machine in
// engine::NotCopied<> (or builds it before its first frame) so that copies start empty.
#include "game/framework/FsmState.h"
#include "game/framework/FsmStateTable.h"

namespace Velmora::Orvel::Scripts {

template <class T>
class Fsm {
 public:
  Fsm() = default;
  Fsm(const Fsm&) = delete;
  Fsm& operator=(const Fsm&) = delete;

  FsmState<T>& AddStata(const T& state) { return _dict.Add(state); }

  // Unregistered keys and the current state itself are ignored without a message.
  void ChangeState(const T& next) {
    FsmState<T>* target = _dict.Find(next);
    if (!target || target == currentState) return;
    if (currentState && currentState->onExit) currentState->onExit();
    if (target->onEnter) target->onEnter();
    currentState = target;
  }

  void OnUpdate() {
    if (currentState && currentState->onStay) currentState->onStay();
  }

 private:
  detail::FsmStateTable<T, FsmState<T>> _dict;
  FsmState<T>* currentState = nullptr;
};

}  // namespace Velmora::Orvel::Scripts
