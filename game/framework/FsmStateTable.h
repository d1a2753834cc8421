#pragma once
// The registered states of a state machine, shared by Fsm and ListFsm. A machine holds a
// handful of states, so a flat list searched with the key's own == is both the simplest
// and the fastest table, and it works for any key that compares equal, not only hashable
// ones. States live behind stable pointers: a state returned by Add stays valid while
// further states are added, also from inside callbacks.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "game/framework/Console.h"

namespace Velmora::Orvel::Scripts::detail {

template <class T>
bool IsNullKey(const T& key) {
  if constexpr (std::is_pointer_v<T> || std::is_same_v<T, std::nullptr_t>) {
    return key == nullptr;
  } else if constexpr (requires { key == nullptr; }) {
    return key == nullptr;
  } else {
    return false;
  }
}

template <class TKey, class TState>
class FsmStateTable {
 public:
  // The state under `key`, made on first registration. A repeat logs a warning and gives
  // back the state already there.
  TState& Add(const TKey& key) {
    CheckKey(key);
    if (TState* existing = Find(key)) {
      Console::LogWarning("重复添加状态" + TextOf(key));
      return *existing;
    }
    states_.push_back(std::make_unique<TState>(key));
    return *states_.back();
  }

  TState* Find(const TKey& key) const {
    CheckKey(key);
    for (const auto& s : states_)
      if (s->ID() == key) return s.get();
    return nullptr;
  }

 private:
  static void CheckKey(const TKey& key) {
    if (IsNullKey(key)) throw std::invalid_argument("state machine key must not be null");
  }
  std::vector<std::unique_ptr<TState>> states_;
};

}  // namespace Velmora::Orvel::Scripts::detail
