#pragma once
// The summary's "stateHash": one number for how a game ended, so that two runs can be
// compared at a glance. It covers where every body came to rest, what each shopper's cart
// stack holds layer by layer, the truck's recorded goods, the goods list's counts and the
// score. Placements are rounded to a 1e-4 grid and every part is written in a fixed order
// before hashing, so that the hash does not hang on creation order or printing.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class World;
}

class StateHash {
 public:
  // The text that is hashed, one fact to a line.
  static std::string Canonical(engine::World& world, std::optional<int> score);
  // 64-bit FNV-1a of the text, as 16 hex digits.
  static std::string Of(engine::World& world, std::optional<int> score);
  static std::uint64_t Fnv1a(const std::string& text);
};
