#pragma once
// Where engine::Input gets its raw input: a window's events, or a script (tests, bots).
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends every change since the previous call, oldest first. Called once a frame,
  // at the start of the frame (the Input stage).
  virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace engine
