#pragma once
// Which places on a cart are taken. A cell key k addresses
//   column = (k mod (L*W)) mod L,  row = ((k mod (L*W)) div L) mod W,  level = k div (L*W)
// so k = column + L * (row + W * level). Every key is entered as free at the start and
// the grid never gains or loses keys: the keys 0..L*W*H-1 index a plain array.
#include <cstdint>
#include <vector>

class CartSlotGrid {
 public:
  CartSlotGrid(std::int32_t length, std::int32_t wide, std::int32_t high);

  // The key for an item of height h and footprint side s, or -1 when none fits. Its
  // cells are reserved (and appended to `reserved`) only when the cell diagonally past
  // its footprint is free; the key is used all the same.
  std::int32_t Allocate(std::int32_t h, std::int32_t s, std::vector<std::int32_t>& reserved);
  void Release(const std::vector<std::int32_t>& keys);

  // A key outside the grid is not free.
  bool IsFree(std::int32_t key) const;
  void SetFree(std::int32_t key, bool free);

  std::int32_t cellCount() const { return static_cast<std::int32_t>(free_.size()); }
  std::int32_t Column(std::int32_t key) const { return (key % (length_ * wide_)) % length_; }
  std::int32_t Row(std::int32_t key) const { return ((key % (length_ * wide_)) / length_) % wide_; }
  std::int32_t Level(std::int32_t key) const { return key / (length_ * wide_); }

 private:
  std::int32_t length_, wide_, high_;
  std::vector<std::uint8_t> free_;  // by key: 1 while free
  std::int32_t firstFree_ = 0;       // no key below it is free
};
