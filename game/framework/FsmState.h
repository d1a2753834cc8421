#pragma once
// One state of a state machine: a key and up to three callbacks taking TArgs. Each
// AddXxxCallBack replaces the slot (an empty action clears it) and returns the state so
// registration chains. Fsm's states take no argument (FsmState); ListFsm's take the
// pointer event of the change or tick (ListFsmState).
#include <functional>
#include <utility>

namespace Velmora::Orvel::Scripts {

template <class TEnum, class... TArgs>
class BasicFsmState {
 public:
  using Action = std::function<void(TArgs...)>;

  explicit BasicFsmState(TEnum key) : id(std::move(key)) {}
  BasicFsmState(const BasicFsmState&) = delete;
  BasicFsmState& operator=(const BasicFsmState&) = delete;

  const TEnum& ID() const { return id; }

  BasicFsmState& AddEnterCallBack(Action action) {
    onEnter = std::move(action);
    return *this;
  }
  BasicFsmState& AddStayCallBack(Action action) {
    onStay = std::move(action);
    return *this;
  }
  BasicFsmState& AddExitCallBack(Action action) {
    onExit = std::move(action);
    return *this;
  }

  Action onEnter;
  Action onStay;
  Action onExit;

 private:
  TEnum id;
};

template <class TEnum>
using FsmState = BasicFsmState<TEnum>;

}  // namespace Velmora::Orvel::Scripts
