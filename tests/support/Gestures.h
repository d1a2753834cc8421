#pragma once
// A finger on the scripted input source, as a player's: every press, move and lift is
// followed by the given number of frames (one unless said), so that the UI sees each of
// them in a frame of its own.
//
//   test_support::Gestures finger(world.Service<engine::Input>().scripted(), [&](int n) { Step(n); });
//   finger.Tap(button->sceneObject());
//   finger.Drag(from, to, 8);
#include <functional>
#include <initializer_list>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/RectTransform.h"

namespace test_support {

class Gestures {
 public:
  using Frames = std::function<void(int)>;
  Gestures(engine::ScriptedInputSource& input, Frames frames, int finger = 0)
      : input_(input), frames_(std::move(frames)), finger_(finger) {}

  void Press(engine::Vec2 at) {
    input_.TouchDown(finger_, at);
    frames_(1);
  }
  void MoveTo(engine::Vec2 to) {
    input_.TouchMove(finger_, to);
    frames_(1);
  }
  void Lift() {
    input_.TouchUp(finger_);
    frames_(1);
  }
  void Tap(engine::Vec2 at) {
    Press(at);
    Lift();
  }
  // A tap on the centre of a UI element's rectangle.
  void Tap(const engine::SceneObject& element) { Tap(Centre(element)); }
  // Press at `from`, move one frame per point of `path`, and keep holding.
  void PressAndMove(engine::Vec2 from, std::initializer_list<engine::Vec2> path) {
    Press(from);
    for (auto p : path) MoveTo(p);
  }
  // Press, move to `to` in `steps` even steps, hold for `holdFrames`, release.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps, int holdFrames = 0) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    if (holdFrames > 0) frames_(holdFrames);
    Lift();
  }

  static engine::Vec2 Centre(const engine::SceneObject& element) {
    const auto r = element.GetComponent<engine::RectTransform>()->WorldRect();
    return {r.centerX(), r.centerY()};
  }

 private:
  engine::ScriptedInputSource& input_;
  Frames frames_;
  int finger_;
};

}  // namespace test_support
