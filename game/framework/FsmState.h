#pragma once
// One state of an Fsm: a key and up to three parameterless callbacks. Each AddXxxCallBack
// replaces the slot (an empty action clears it) and returns the state so registration
// chains.
#include <functional>
#include <utility>

namespace Velmora::Orvel::Scripts {

template <class TEnum>
class FsmState {
 public:
  using Action = std::function<void()>;

  explicit FsmState(TEnum key) : id(std::move(key)) {}
  FsmState(const FsmState&) = delete;
  FsmState& operator=(const FsmState&) = delete;

  const TEnum& ID() const { return id; }

  FsmState& AddEnterCallBack(Action action) {
    onEnter = std::move(action);
    return *this;
  }
  FsmState& AddStayCallBack(Action action) {
    onStay = std::move(action);
    return *this;
  }
  FsmState& AddExitCallBack(Action action) {
    onExit = std::move(action);
    return *this;
  }

  Action onEnter;
  Action onStay;
  Action onExit;

 private:
  TEnum id;
};

}  // namespace Velmora::Orvel::Scripts
