#pragma once
// An input source driven by code: a test or a bot presses, holds, moves and releases keys,
// mouse buttons and fingers between frames; the next frame sees the changes in order.
// Holding is simply not releasing. Positions: screen pixels, origin bottom-left, y up.
//
// Programmer mistakes are errors (std::logic_error): a mouse button outside 0..2, a
// finger put down twice, a finger moved or lifted that is not down.
#include <map>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInputSource : public InputSource {
 public:
  void PressKey(Key key);
  void ReleaseKey(Key key);
  // Down and up before the next frame: that frame sees both edges.
  void TapKey(Key key);

  void MouseDown(int button = 0);
  void MouseUp(int button = 0);
  void MoveMouse(Vec2 position);
  // Turns the mouse wheel by these notches (y away from the user), where the mouse is.
  void ScrollWheel(Vec2 notches);

  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId);  // lifted where it last was

  // Releases every key, button and finger still held (e.g. when a bot stops).
  void ReleaseAll();

  bool IsKeyPressed(Key key) const;
  bool IsFingerDown(int fingerId) const { return fingers_.count(fingerId) != 0; }
  Vec2 mousePosition() const { return mouse_; }

  void Poll(std::vector<InputEvent>& events) override;

 private:
  std::vector<InputEvent> pending_;
  bool keys_[kKeyCount] = {};
  bool buttons_[3] = {};
  Vec2 mouse_{0, 0};
  std::map<int, Vec2> fingers_;
};

}  // namespace engine
