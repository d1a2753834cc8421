#pragma once
// What the input source says about one pointer in this frame.
namespace engine {

enum class PointerPhase { Began, Held, Ended };

struct PointerSample {
  int pointerId = 0;
  float x = 0, y = 0;  // screen pixels, origin bottom-left, y up
  PointerPhase phase = PointerPhase::Held;
};

}  // namespace engine
