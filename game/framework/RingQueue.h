#pragma once
// A first-in-first-out queue on one growing ring of slots. Unlike std::deque it keeps its
// storage when it drains, so a queue that is filled and emptied every frame stops
// allocating once it has seen its largest size. The ring's size is a power of two, so a
// slot is found with a mask rather than a division.
#include <cstddef>
#include <utility>
#include <vector>

namespace Velmora::Orvel::Scripts {

template <class T>
class RingQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  void push(T item) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) & mask_] = std::move(item);
    ++count_;
  }
  T& front() { return slots_[head_]; }
  const T& front() const { return slots_[head_]; }
  // Takes the front item out; its slot is cleared so the queue keeps no reference.
  T pop() {
    T item = std::move(slots_[head_]);
    slots_[head_] = T{};
    head_ = (head_ + 1) & mask_;
    --count_;
    return item;
  }
  // The i-th item from the front.
  const T& at(std::size_t i) const { return slots_[(head_ + i) & mask_]; }

  template <class Pred>
  bool any(Pred pred) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (pred(at(i))) return true;
    return false;
  }
  void clear() {
    while (!empty()) pop();
  }

 private:
  void Grow() {
    std::vector<T> bigger(slots_.empty() ? 16 : slots_.size() * 2);
    for (std::size_t i = 0; i < count_; ++i) bigger[i] = std::move(slots_[(head_ + i) & mask_]);
    slots_ = std::move(bigger);
    mask_ = slots_.size() - 1;
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t mask_ = 0;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace Velmora::Orvel::Scripts
