/*
 * Sightings of a step pass through Mark, which finds or makes the pair and stamps it with step_,
 * and Record, which keeps its contact; Finish then turns the stamps into began and ended events
 * and opens the next step. Nodes and pairs sit in vectors and are reused through free lists, so
 * their indices stay put while references may move when a vector grows. Each pair knows its place
 * in both nodes' links, and that must be kept right whenever links move.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::uint32_t kNoPair = ~std::uint32_t(0);

void SortByIds(std::vector<ContactTracker::Event>& events, std::size_t from) {
  // Storage order is not a delivery order: ids follow creation.
  std::sort(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(),
            [](const ContactTracker::Event& x, const ContactTracker::Event& y) {
              return x.a != y.a ? x.a < y.a : x.b < y.b;
            });
}
}  // namespace

ContactTracker::Node ContactTracker::NodeOf(std::uint64_t id) {
  auto [it, made] = nodeById_.try_emplace(id, kNoNode);
  if (!made) return it->second;
  Node node;
  if (!freeNodes_.empty()) {
    node = freeNodes_.back();
    freeNodes_.pop_back();
  } else {
    node = static_cast<Node>(nodes_.size());
    nodes_.emplace_back();
  }
  // A reused node was emptied by Forget, so only its id has to be set.
  nodes_[node].id = id;
  it->second = node;
  return node;
}

ContactTracker::PairIndex ContactTracker::FindPair(Node a, Node b) const {
  // From the side with fewer pairs: a box on the floor has a few, the floor thousands.
  const NodeData& na = nodes_[a];
  const NodeData& nb = nodes_[b];
  const bool fromA = na.links.size() <= nb.links.size();
  const Links& from = (fromA ? na : nb).links;
  const Node to = fromA ? b : a;
  for (std::size_t i = 0; i < from.size(); ++i)
    if (from[i].partner == to) return from[i].pair;
  return kNoPair;
}

ContactTracker::PairIndex ContactTracker::MakePair(Node a, Node b) {
  PairIndex index;
  if (!freePairs_.empty()) {
    index = freePairs_.back();
    freePairs_.pop_back();
  } else {
    index = static_cast<PairIndex>(pairs_.size());
    pairs_.emplace_back();
  }
  // Ordered by id, not by node number: nodes are reused, so their numbers say nothing about age.
  // Events therefore carry the smaller id in `a`.
  const bool aLow = nodes_[a].id < nodes_[b].id;
  Pair& p = pairs_[index];
  p = Pair{};
  p.live = true;
  p.lo = aLow ? a : b;
  p.hi = aLow ? b : a;
  p.loLink = static_cast<std::uint32_t>(nodes_[p.lo].links.size());
  nodes_[p.lo].links.push_back({p.hi, index});
  p.hiLink = static_cast<std::uint32_t>(nodes_[p.hi].links.size());
  nodes_[p.hi].links.push_back({p.lo, index});
  return index;
}

// Fills the gap with the last link, so removal costs the same for any list length. Removing link 1
// of 4 moves link 3 to place 1, and the moved pair must be told, or its own removal would later
// take out the wrong link.
void ContactTracker::Unlink(Node node, std::uint32_t link) {
  auto& links = nodes_[node].links;
  if (link + 1 != links.size()) {
    links[link] = links.back();
    Pair& moved = pairs_[links[link].pair];
    (moved.lo == node ? moved.loLink : moved.hiLink) = link;
  }
  links.pop_back();
}

void ContactTracker::DropPair(PairIndex index) {
  Pair& p = pairs_[index];
  if (p.touching) --touchingCount_;
  Unlink(p.lo, p.loLink);
  Unlink(p.hi, p.hiLink);
  p.live = false;
  freePairs_.push_back(index);
}

ContactTracker::Pair& ContactTracker::Mark(Node a, Node b, bool trigger, bool& first) {
  PairIndex index = FindPair(a, b);
  if (index == kNoPair) index = MakePair(a, b);
  Pair& pair = pairs_[index];
  // A new pair has seenStep 0 and step_ starts at 1, so it counts as first seen. The first sight
  // resets the step's flags; later ones only add to them.
  first = pair.seenStep != step_;
  if (first) {
    pair.seenStep = step_;
    pair.penetrating = false;
    pair.trigger = trigger;
  }
  pair.trigger = pair.trigger || trigger;
  return pair;
}

void ContactTracker::Record(Pair& pair, Node a, bool first, bool penetrating, const Contact& contact) {
  // Keep the first penetrating point as the pair's contact.
  if (first || (penetrating && !pair.penetrating)) {
    pair.contact = contact;
    // The caller's normal points from its b towards its a. When its a is the pair's hi, flipping
    // gives the stored direction, from hi towards lo.
    if (a != pair.lo) pair.contact.normal = -pair.contact.normal;
  }
  pair.penetrating = pair.penetrating || penetrating;
}

void ContactTracker::Finish(std::vector<Event>& began, std::vector<Event>& ended) {
  const std::size_t beganFrom = began.size(), endedFrom = ended.size();
  for (PairIndex i = 0; i < pairs_.size(); ++i) {
    Pair& pair = pairs_[i];
    if (!pair.live) continue;
    const bool seen = pair.seenStep == step_;
    if (!seen) {
      // Out of reach: a touching pair ends, a near one is simply forgotten.
      if (pair.touching) ended.push_back(Event{nodes_[pair.lo].id, nodes_[pair.hi].id, pair.trigger, {}});
      // Dropping within the loop is fine: pairs_ keeps its size and the index only joins the free
      // list.
      DropPair(i);
      continue;
    }
    if (!pair.touching && pair.penetrating) {
      pair.touching = true;
      ++touchingCount_;
      began.push_back(Event{nodes_[pair.lo].id, nodes_[pair.hi].id, pair.trigger, pair.contact});
    }
  }
  // From here on no live pair counts as seen, so each must be marked again before the next Finish
  // to survive it.
  ++step_;
  // Only what this call appended is sorted; events already in the lists keep their places.
  SortByIds(began, beganFrom);
  SortByIds(ended, endedFrom);
}

void ContactTracker::Forget(std::uint64_t id, std::vector<Event>& ended) {
  const std::size_t from = ended.size();
  auto it = nodeById_.find(id);
  if (it == nodeById_.end()) return;
  const Node node = it->second;
  nodeById_.erase(it);
  // Taking links from the back means that Unlink has nothing to move in this node's list. The
  // event is built before DropPair releases the pair.
  while (!nodes_[node].links.empty()) {
    const PairIndex index = nodes_[node].links.back().pair;
    const Pair& p = pairs_[index];
    if (p.touching) ended.push_back(Event{nodes_[p.lo].id, nodes_[p.hi].id, p.trigger, {}});
    DropPair(index);
  }
  nodes_[node] = NodeData{};
  // The number may next go to another collider, so one kept from NodeOf must not be used after
  // this.
  freeNodes_.push_back(node);
  SortByIds(ended, from);
}

bool ContactTracker::Touching(std::uint64_t a, std::uint64_t b) const {
  auto ia = nodeById_.find(a), ib = nodeById_.find(b);
  if (ia == nodeById_.end() || ib == nodeById_.end() || a == b) return false;
  const PairIndex index = FindPair(ia->second, ib->second);
  return index != kNoPair && pairs_[index].touching;
}

}  // namespace engine
