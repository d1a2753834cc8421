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

  // One contact point of the current step between colliders a and b.
  void Observe(std::uint64_t a, std::uint64_t b, bool trigger, bool penetrating, const Contact& contact);
  // Closes the step: appends the pairs that began and the pairs that ended.
  void Finish(std::vector<Event>& began, std::vector<Event>& ended);
  // Ends every pair of `id` at once (the collider left the simulation), appending them.
  void Forget(std::uint64_t id, std::vector<Event>& ended);

  bool Touching(std::uint64_t a, std::uint64_t b) const;
  std::size_t touchingCount() const { return touching_.size(); }

 private:
  struct Key {
    std::uint64_t lo, hi;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const { return std::hash<std::uint64_t>()(k.lo * 0x9e3779b97f4a7c15ull ^ k.hi); }
  };
  struct Seen {
    bool trigger = false;
    bool penetrating = false;
    Contact contact;  // oriented from hi towards lo
  };
  static Key MakeKey(std::uint64_t a, std::uint64_t b) { return a < b ? Key{a, b} : Key{b, a}; }

  std::unordered_map<Key, Seen, KeyHash> observed_;  // this step
  std::unordered_map<Key, bool, KeyHash> touching_;  // value: trigger
};

}  // namespace engine
