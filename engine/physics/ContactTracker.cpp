#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

namespace {
void SortByIds(std::vector<ContactTracker::Event>& events, std::size_t from) {
  // Hash order is not a delivery order: ids follow creation.
  std::sort(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(),
            [](const ContactTracker::Event& x, const ContactTracker::Event& y) {
              return x.a != y.a ? x.a < y.a : x.b < y.b;
            });
}
}  // namespace

void ContactTracker::Observe(std::uint64_t a, std::uint64_t b, bool trigger, bool penetrating,
                             const Contact& contact) {
  if (a == b) return;
  const Key key = MakeKey(a, b);
  Pair& pair = pairs_[key];
  const bool first = pair.seenStep != step_;
  if (first) {
    pair.seenStep = step_;
    pair.penetrating = false;
    pair.trigger = trigger;
  }
  pair.trigger = pair.trigger || trigger;
  // Keep the first penetrating point as the pair's contact.
  if (first || (penetrating && !pair.penetrating)) {
    pair.contact = contact;
    if (a != key.lo) pair.contact.normal = -pair.contact.normal;
  }
  pair.penetrating = pair.penetrating || penetrating;
}

void ContactTracker::Unlink(std::uint64_t id, std::uint64_t partner) {
  auto it = partners_.find(id);
  if (it == partners_.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), partner), list.end());
  if (list.empty()) partners_.erase(it);
}

void ContactTracker::Finish(std::vector<Event>& began, std::vector<Event>& ended) {
  const std::size_t beganFrom = began.size(), endedFrom = ended.size();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Key key = it->first;
    Pair& pair = it->second;
    const bool seen = pair.seenStep == step_;
    if (pair.touching && !seen) {
      ended.push_back(Event{key.lo, key.hi, pair.trigger, {}});
      Unlink(key.lo, key.hi);
      Unlink(key.hi, key.lo);
      --touchingCount_;
      it = pairs_.erase(it);
      continue;
    }
    if (!pair.touching && !(seen && pair.penetrating)) {
      it = pairs_.erase(it);  // near but not touching: nothing to remember
      continue;
    }
    if (!pair.touching) {
      pair.touching = true;
      ++touchingCount_;
      partners_[key.lo].push_back(key.hi);
      partners_[key.hi].push_back(key.lo);
      began.push_back(Event{key.lo, key.hi, pair.trigger, pair.contact});
    }
    ++it;
  }
  ++step_;
  SortByIds(began, beganFrom);
  SortByIds(ended, endedFrom);
}

void ContactTracker::Forget(std::uint64_t id, std::vector<Event>& ended) {
  const std::size_t from = ended.size();
  auto it = partners_.find(id);
  if (it != partners_.end()) {
    const std::vector<std::uint64_t> partners = std::move(it->second);
    partners_.erase(it);
    for (std::uint64_t other : partners) {
      auto p = pairs_.find(MakeKey(id, other));
      if (p == pairs_.end()) continue;
      ended.push_back(Event{p->first.lo, p->first.hi, p->second.trigger, {}});
      if (p->second.touching) --touchingCount_;
      pairs_.erase(p);
      Unlink(other, id);
    }
  }
  SortByIds(ended, from);
}

bool ContactTracker::Touching(std::uint64_t a, std::uint64_t b) const {
  auto it = pairs_.find(MakeKey(a, b));
  return it != pairs_.end() && it->second.touching;
}

}  // namespace engine
