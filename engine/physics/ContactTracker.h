#pragma once
// Which pairs of colliders touch, step after step, and which started or stopped touching.
// A pair starts touching when one of its contact points penetrates, and keeps touching
// while it has any contact point at all, so resting contacts do not flicker.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ContactTracker {
 public:
  struct Contact {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  // pointing from b towards a
  };
  struct Event {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    bool trigger = false;
    Contact contact;
  };

  // Contact points of the current step between colliders a and b.
  void Observe(std::uint64_t a, std::uint64_t b, bool trigger, bool penetrating, const Contact& contact);
  // Closes the step: appends the pairs that began and the pairs that ended, in id order.
  void Finish(std::vector<Event>& began, std::vector<Event>& ended);
  // Ends every pair of `id` at once (the collider left the simulation), appending them.
  void Forget(std::uint64_t id, std::vector<Event>& ended);

  bool Touching(std::uint64_t a, std::uint64_t b) const;
  std::size_t touchingCount() const { return touchingCount_; }

 private:
  struct Key {
    std::uint64_t lo, hi;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return std::hash<std::uint64_t>()(k.lo * 0x9e3779b97f4a7c15ull ^ k.hi); }
  };
  struct Pair {
    bool trigger = false;
    bool touching = false;
    bool penetrating = false;  // this step
    std::uint64_t seenStep = 0;
    Contact contact;  // oriented from hi towards lo
  };
  static Key MakeKey(std::uint64_t a, std::uint64_t b) { return a < b ? Key{a, b} : Key{b, a}; }
  void Unlink(std::uint64_t id, std::uint64_t partner);

  std::unordered_map<Key, Pair, KeyHash> pairs_;
  // Touching partners of each id, so that forgetting one collider does not scan every pair.
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> partners_;
  std::uint64_t step_ = 1;
  std::size_t touchingCount_ = 0;
};

}  // namespace engine
