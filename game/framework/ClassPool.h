#pragma once
// A first-in-first-out pool of reusable plain objects: the longest idle object is handed
// out first, and a new one is made only when the pool is empty.
#include <memory>

#include "engine/platform/Log.h"
#include "game/framework/RingQueue.h"

namespace Velmora::Orvel::Scripts {

// A type with a public `bool inPool` lets the pool mark its idle objects, so that the
// check for a double return is one test instead of a walk over the idle ones.
template <class T>
concept PoolMarked = requires(T& t) { t.inPool = true; };

template <class T>
class ClassPool {
 public:
  std::shared_ptr<T> Pop() {
    if (_queue.empty()) return std::make_shared<T>();
    auto item = _queue.pop();
    if constexpr (PoolMarked<T>) item->inPool = false;
    return item;
  }

  // Returning an object that is already idle is a bookkeeping fault upstream: warn and
  // keep a single entry, so the object is never handed out twice.
  void Push(std::shared_ptr<T> item) {
    if (!item) return;
    if (IsIdle(item)) {
      engine::Log::Warning("对象重复回收：item");
      return;
    }
    if constexpr (PoolMarked<T>) item->inPool = true;
    _queue.push(std::move(item));
  }

  std::size_t Count() const { return _queue.size(); }

 private:
  bool IsIdle(const std::shared_ptr<T>& item) const {
    if constexpr (PoolMarked<T>)
      return item->inPool;
    else
      return _queue.any([&](const std::shared_ptr<T>& idle) { return idle == item; });
  }

  RingQueue<std::shared_ptr<T>> _queue;
};

}  // namespace Velmora::Orvel::Scripts
