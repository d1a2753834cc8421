#pragma once
// The input source of a window: SDL events turned into engine input events. The mouse is
// mouse button 0..2 (and finger 0 through engine::Input); real fingers get the lowest free
// small ids, starting at 0. Screen y is flipped to the bottom-left origin.
//
// The Display pushes events while it pumps the window; engine::Input polls them at the
// start of the frame. The two share the queue, so either may go first.
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace engine {

class LiveInputQueue {
 public:
  // Translates one window event; events that are not input are ignored. `windowWidth`
  // and `windowHeight` are the window's size in the units of its mouse events; positions
  // are scaled by `pixelsPerPoint` into screen pixels (a high-density display has more).
  void Push(const SDL_Event& event, int windowWidth, int windowHeight, float pixelsPerPoint = 1);
  void Drain(std::vector<InputEvent>& out);

 private:
  int FingerIdFor(long long sdlFinger, bool create);
  std::vector<InputEvent> pending_;
  std::vector<std::pair<long long, int>> fingers_;  // SDL finger -> our id
};

class LiveInputSource : public InputSource {
 public:
  explicit LiveInputSource(std::shared_ptr<LiveInputQueue> queue) : queue_(std::move(queue)) {}
  void Poll(std::vector<InputEvent>& events) override { queue_->Drain(events); }

 private:
  std::shared_ptr<LiveInputQueue> queue_;
};

}  // namespace engine
