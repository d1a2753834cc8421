#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::Observe(std::uint64_t a, std::uint64_t b, bool trigger, bool penetrating,
                             const Contact& contact) {
  if (a == b) return;
  const Key key = MakeKey(a, b);
  Contact oriented = contact;
  if (a != key.lo) oriented.normal = -oriented.normal;
  auto [it, inserted] = observed_.try_emplace(key);
  Seen& seen = it->second;
  seen.trigger = seen.trigger || trigger;
  // Keep the first penetrating point as the pair's contact.
  if (inserted || (penetrating && !seen.penetrating)) seen.contact = oriented;
  seen.penetrating = seen.penetrating || penetrating;
}

void ContactTracker::Finish(std::vector<Event>& began, std::vector<Event>& ended) {
  std::unordered_map<Key, bool, KeyHash> next;
  next.reserve(observed_.size());
  for (auto& [key, seen] : observed_) {
    const bool was = touching_.count(key) != 0;
    if (!was && !seen.penetrating) continue;
    next.emplace(key, seen.trigger);
    if (!was) began.push_back(Event{key.lo, key.hi, seen.trigger, seen.contact});
  }
  for (auto& [key, trigger] : touching_)
    if (!next.count(key)) ended.push_back(Event{key.lo, key.hi, trigger, {}});
  touching_ = std::move(next);
  observed_.clear();
  // Hash order is not a delivery order: sort by id, which follows creation.
  auto byIds = [](const Event& x, const Event& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
  std::sort(began.begin(), began.end(), byIds);
  std::sort(ended.begin(), ended.end(), byIds);
}

void ContactTracker::Forget(std::uint64_t id, std::vector<Event>& ended) {
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first.lo == id || it->first.hi == id) {
      ended.push_back(Event{it->first.lo, it->first.hi, it->second, {}});
      it = touching_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(ended.begin(), ended.end(), [](const Event& x, const Event& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
  for (auto it = observed_.begin(); it != observed_.end();)
    it = (it->first.lo == id || it->first.hi == id) ? observed_.erase(it) : std::next(it);
}

bool ContactTracker::Touching(std::uint64_t a, std::uint64_t b) const { return touching_.count(MakeKey(a, b)) != 0; }

}  // namespace engine
