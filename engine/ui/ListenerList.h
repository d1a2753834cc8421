#pragma once
// The listeners a widget's users add at run time (click, value changed). A listener may
// add or remove listeners while they run: a call runs the ones present when it began.
// One that throws is logged and the others still run. Widgets keep it in NotCopied, so a
// copy of an object starts with none.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

template <class... Args>
class ListenerList {
 public:
  using Id = int;
  using Listener = std::function<void(Args...)>;

  // An empty function gets an id but is not kept.
  Id Add(Listener listener) {
    const Id id = ++nextId_;
    if (listener) entries_.emplace_back(id, std::move(listener));
    return id;
  }
  void Remove(Id id) {
    std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
  }
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

  // `where` names the call in the log when a listener throws.
  void Invoke(const char* where, Args... args) const {
    const auto entries = entries_;
    for (const auto& entry : entries) {
      const Listener& listener = entry.second;
      World::Guarded(where, [&] { listener(args...); });
    }
  }

 private:
  std::vector<std::pair<Id, Listener>> entries_;
  Id nextId_ = 0;
};

}  // namespace engine
