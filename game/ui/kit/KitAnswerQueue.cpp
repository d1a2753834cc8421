/*
 * Counts down each waiting answer once per tick and runs those that reach zero.
 */
#include "game/ui/kit/KitAnswerQueue.h"

#include <algorithm>
#include "engine/platform/Guard.h"

namespace kit {

void KitAnswerQueue::Post(int frames, std::function<void()> answer) {
  entries_.push_back({std::max(frames, 1), std::move(answer)});
}

void KitAnswerQueue::Tick() {
  // Answers are moved out before any runs, because one may call Post and reallocate entries_
  // during the loop.
  std::vector<std::function<void()>> due;
  for (auto& e : entries_)
    if (--e.framesLeft <= 0) due.push_back(std::move(e.answer));
  std::erase_if(entries_, [](const Entry& e) { return e.framesLeft <= 0; });
  for (auto& answer : due) engine::Guard("kit answer failed", answer);
}

}  // namespace kit
