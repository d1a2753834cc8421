#pragma once
// Which pairs of colliders touch, step after step, and which started or stopped touching.
// A pair starts touching when one of its contact points penetrates, and keeps touching
// while it has any contact point at all, so resting contacts do not flicker.
//
// Each collider is a node with the list of its pairs, so that a step's observations find
// their pair by a short walk instead of a hash look-up, and a pair that is near without
// touching stays until it is no longer seen instead of coming and going every step.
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
  using Node = std::uint32_t;
  static constexpr Node kNoNode = ~Node(0);

  // The node of collider `id`, made on first use. It lasts until Forget(id).
  Node NodeOf(std::uint64_t id);

  // Contact points of the current step between colliders a and b.
  void Observe(std::uint64_t a, std::uint64_t b, bool trigger, bool penetrating, const Contact& contact) {
    if (a != b) ObserveNodes(NodeOf(a), NodeOf(b), trigger, penetrating, contact);
  }
  void ObserveNodes(Node a, Node b, bool trigger, bool penetrating, const Contact& contact) {
    if (a == b) return;
    bool first;
    Pair& pair = Mark(a, b, trigger, first);
    Record(pair, a, first, penetrating, contact);
  }
  // The same, for a caller whose contact takes work to find: a pair that touches already
  // needs only to have been seen, so `details()`, returning {penetrating, contact}, runs
  // only for the others.
  template <class F>
  void ObserveNodesLazily(Node a, Node b, bool trigger, F&& details) {
    if (a == b) return;
    bool first;
    Pair& pair = Mark(a, b, trigger, first);
    if (pair.touching) return;
    const auto [penetrating, contact] = details();
    Record(pair, a, first, penetrating, contact);
  }
  // Closes the step: appends the pairs that began and the pairs that ended, in id order.
  void Finish(std::vector<Event>& began, std::vector<Event>& ended);
  // Ends every pair of `id` at once (the collider left the simulation), appending the
  // touching ones.
  void Forget(std::uint64_t id, std::vector<Event>& ended);

  bool Touching(std::uint64_t a, std::uint64_t b) const;
  std::size_t touchingCount() const { return touchingCount_; }

 private:
  using PairIndex = std::uint32_t;
  struct Link {
    Node partner;
    PairIndex pair;
  };
  // A node's links: the first few inside the node, the rest (the floor's thousands)
  // outside, so that a box's look-up reads one cache line.
  class Links {
   public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Link& operator[](std::size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }
    const Link& operator[](std::size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
    Link& back() { return (*this)[count_ - 1]; }
    void push_back(const Link& l) {
      if (count_ < kInline)
        inline_[count_] = l;
      else
        more_.push_back(l);
      ++count_;
    }
    void pop_back() {
      if (--count_ >= kInline) more_.pop_back();
    }

   private:
    static constexpr std::size_t kInline = 3;
    std::uint32_t count_ = 0;
    Link inline_[kInline];
    std::vector<Link> more_;
  };
  struct NodeData {
    std::uint64_t id = 0;
    Links links;
  };
  struct Pair {
    Node lo = kNoNode, hi = kNoNode;  // by id
    std::uint32_t loLink = 0, hiLink = 0;  // the pair's place in each node's links
    bool live = false;
    bool trigger = false;
    bool touching = false;
    bool penetrating = false;  // this step
    std::uint64_t seenStep = 0;
    Contact contact;  // oriented from hi towards lo
  };
  // The pair of a and b, made if need be and marked seen this step; `first` tells whether
  // it was the step's first sight of it.
  Pair& Mark(Node a, Node b, bool trigger, bool& first);
  void Record(Pair& pair, Node a, bool first, bool penetrating, const Contact& contact);
  PairIndex FindPair(Node a, Node b) const;
  PairIndex MakePair(Node a, Node b);
  void DropPair(PairIndex index);
  void Unlink(Node node, std::uint32_t link);

  std::vector<NodeData> nodes_;
  std::vector<Node> freeNodes_;
  std::unordered_map<std::uint64_t, Node> nodeById_;  // for callers that only know ids
  std::vector<Pair> pairs_;
  std::vector<PairIndex> freePairs_;
  std::uint64_t step_ = 1;
  std::size_t touchingCount_ = 0;
};

}  // namespace engine
