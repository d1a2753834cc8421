#pragma once
// Answers waiting to be applied a number of frames after they were asked for.
// Several may be outstanding at once; each is applied as it comes due, in asking order.
#include <cstddef>
#include <functional>
#include <vector>

namespace kit {

class KitAnswerQueue {
 public:
  // `frames` ticks from now (at least one).
  void Post(int frames, std::function<void()> answer);
  // One frame: applies every answer that is due. Answers posted meanwhile wait for a
  // later tick. An error escaping an answer is logged and the others still run.
  void Tick();
  std::size_t pending() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    int framesLeft;
    std::function<void()> answer;
  };
  std::vector<Entry> entries_;
};

}  // namespace kit
