#pragma once
// A bounded queue between one producer thread and one consumer thread, without locks:
// each side owns one index and publishes it with release order, so neither ever waits.
#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class SpscQueue {
 public:
  explicit SpscQueue(std::size_t capacity) : slots_(capacity + 1) {}

  // Producer side. False when full (the item is not queued).
  bool Push(const T& item) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t next = (tail + 1) % slots_.size();
    if (next == head_.load(std::memory_order_acquire)) return false;
    slots_[tail] = item;
    tail_.store(next, std::memory_order_release);
    return true;
  }

  // Consumer side: the oldest item, or nullptr when empty. Valid until Pop.
  const T* Peek() const {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return nullptr;
    return &slots_[head];
  }
  void Pop() {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    head_.store((head + 1) % slots_.size(), std::memory_order_release);
  }

 private:
  std::vector<T> slots_;
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace engine
