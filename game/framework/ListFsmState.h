#pragma once
// One state of a ListFsm: like FsmState, but every callback receives the pointer event
// that caused the change or the tick.
#include <functional>
#include <utility>

namespace Velmora::Orvel::Scripts {

template <class TEnum, class TEventData>
class ListFsmState {
 public:
  using Action = std::function<void(const TEventData&)>;

  explicit ListFsmState(TEnum key) : id(std::move(key)) {}
  ListFsmState(const ListFsmState&) = delete;
  ListFsmState& operator=(const ListFsmState&) = delete;

  const TEnum& ID() const { return id; }

  ListFsmState& AddEnterCallBack(Action action) {
    onEnter = std::move(action);
    return *this;
  }
  ListFsmState& AddStayCallBack(Action action) {
    onStay = std::move(action);
    return *this;
  }
  ListFsmState& AddExitCallBack(Action action) {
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
