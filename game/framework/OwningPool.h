#pragma once
// A first-in-first-out pool like ClassPool that owns every object it ever made and hands
// out plain pointers. For objects that never leave their owner (the hub's event records):
// passing them around costs no reference counting, and they live as long as the pool.
#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "game/framework/ClassPool.h"
#include "game/framework/RingQueue.h"

namespace Velmora::Orvel::Scripts {

template <class T>
class OwningPool {
 public:
  OwningPool() = default;
  OwningPool(const OwningPool&) = delete;
  OwningPool& operator=(const OwningPool&) = delete;

  T* Pop() {
    if (_queue.empty()) {
      _made.push_back(std::make_unique<T>());
      return _made.back().get();
    }
    T* item = _queue.pop();
    if constexpr (PoolMarked<T>) item->inPool = false;
    return item;
  }

  // Same rule as ClassPool: a second return of an idle object warns and changes nothing.
  void Push(T* item) {
    if (!item) return;
    if (IsIdle(item)) {
      engine::Log::Warning("对象重复回收：item");
      return;
    }
    if constexpr (PoolMarked<T>) item->inPool = true;
    _queue.push(item);
  }

  std::size_t Count() const { return _queue.size(); }

 private:
  bool IsIdle(const T* item) const {
    if constexpr (PoolMarked<T>)
      return item->inPool;
    else
      return _queue.any([&](const T* idle) { return idle == item; });
  }

  std::vector<std::unique_ptr<T>> _made;
  RingQueue<T*> _queue;
};

}  // namespace Velmora::Orvel::Scripts
