#pragma once
// A change reported by an input source. Positions are screen pixels with the origin at
// the bottom-left corner and y up: a source reading window events (y down) flips them.
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

struct InputEvent {
  enum class Type { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp, MouseWheel };

  Type type = Type::KeyDown;
  Key key = Key::A;        // KeyDown, KeyUp
  int button = 0;          // MouseDown, MouseUp: 0 left, 1 right, 2 middle
  int fingerId = 0;        // TouchDown, TouchMove, TouchUp
  Vec2 position{0, 0};     // MouseMove and the touch events; MouseWheel: its turn in notches
                           // (x to the right, y away from the user)

  static InputEvent KeyPressed(Key k) { return {Type::KeyDown, k, 0, 0, {}}; }
  static InputEvent KeyReleased(Key k) { return {Type::KeyUp, k, 0, 0, {}}; }
  static InputEvent MousePressed(int b) { return {Type::MouseDown, Key::A, b, 0, {}}; }
  static InputEvent MouseReleased(int b) { return {Type::MouseUp, Key::A, b, 0, {}}; }
  static InputEvent MouseMoved(Vec2 p) { return {Type::MouseMove, Key::A, 0, 0, p}; }
  static InputEvent TouchStarted(int id, Vec2 p) { return {Type::TouchDown, Key::A, 0, id, p}; }
  static InputEvent TouchMoved(int id, Vec2 p) { return {Type::TouchMove, Key::A, 0, id, p}; }
  static InputEvent TouchEnded(int id, Vec2 p) { return {Type::TouchUp, Key::A, 0, id, p}; }
  static InputEvent WheelScrolled(Vec2 notches) { return {Type::MouseWheel, Key::A, 0, 0, notches}; }
};

}  // namespace engine
