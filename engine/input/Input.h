#pragma once
// Ownership: the world's Input owns its sources and the frame's state; readers only look.
//
// The per-frame input of a world: world.Service<engine::Input>().
//
// At the start of every frame (FramePhase::Input) it polls its sources and derives this
// frame's state; between frames the state of the last frame stays readable.
//   - Keys and mouse buttons: Down is true only in the frame the press happened, Up only
//     in the frame of the release, Held from the press frame until the release. A press
//     and release between two frames give Down and Up in the same frame (Held false).
//   - Positions are screen pixels with the origin at the bottom-left corner, y up.
//   - touches(): the fingers down this frame or lifted since the last one. When no real
//     finger is down, the mouse counts as finger 0 while button 0 is held (and in the
//     frame of its release), so UI code reads one list of pointers. A finger put down
//     and lifted between two frames shows Began in one frame and Ended in the next.
//   - Named axes "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows,
//     S/W): -1, 0 or 1, the sum of both key sets clamped to -1..1. Named button "Jump":
//     space. An unknown name throws std::invalid_argument.
//
// Sources: the scripted source (scripted()) is always read; a live source set with
// SetSource (the window's events) is read before it.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  explicit Input(World& world);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // --- keys ------------------------------------------------------------------------------
  bool KeyDown(Key key) const;
  bool KeyHeld(Key key) const;
  bool KeyUp(Key key) const;
  bool AnyKeyDown() const;

  // --- mouse: buttons 0 (left), 1 (right), 2 (middle); others throw std::out_of_range ---
  bool MouseButtonDown(int button) const;
  bool MouseButtonHeld(int button) const;
  bool MouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mouse_; }
  // The mouse wheel's turn in this frame, in notches (x to the right, y away from the user).
  Vec2 mouseScrollDelta() const { return scroll_; }
  // Where the player points: the first real finger while one is down, else the mouse.
  Vec2 pointerPosition() const;

  // --- touches (the mouse included as finger 0, see above) --------------------------------
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* FindTouch(int fingerId) const;
  // Whether touches() holds real fingers (false when it lists only the mouse).
  bool hasRealTouches() const { return realFingerListed_; }

  // --- named axes and buttons ---------------------------------------------------------------
  float Axis(std::string_view name) const;
  bool ButtonDown(std::string_view name) const;
  bool ButtonHeld(std::string_view name) const;
  bool ButtonUp(std::string_view name) const;

  // --- sources --------------------------------------------------------------------------------
  ScriptedInputSource& scripted() { return scripted_; }
  void SetSource(std::unique_ptr<InputSource> live);  // nullptr removes it
  InputSource* source() const { return live_.get(); }
  // Sees each frame's events, live and scripted, once they are polled (a recorder).
  void SetObserver(std::function<void(const std::vector<InputEvent>&)> observer) { observer_ = std::move(observer); }

  // Polls the sources and derives the state of a new frame (the Input stage calls it).
  void Update();

 private:
  struct Edge {
    bool down = false, held = false, up = false;
  };
  struct Finger {
    Vec2 position{0, 0};
    Vec2 previous{0, 0};
    bool began = false;      // went down since the last frame
    bool lifted = false;     // went up since the last frame
    bool endPending = false; // went down and up between two frames: ends next frame
  };

  void Apply(const InputEvent& e);
  void BuildTouches();
  static void ApplyPress(Edge& edge, bool& pressedNow, bool press);

  World* world_;
  HookId hook_ = 0;
  ScriptedInputSource scripted_;
  std::unique_ptr<InputSource> live_;
  std::vector<InputEvent> events_;
  std::function<void(const std::vector<InputEvent>&)> observer_;

  Edge keys_[kKeyCount];
  bool keyPressedNow_[kKeyCount] = {};   // physical state as the events leave it
  Edge buttons_[3];
  bool buttonPressedNow_[3] = {};
  Vec2 mouse_{0, 0};
  Vec2 mousePrevious_{0, 0};
  Vec2 scroll_{0, 0};
  bool mouseTouchEndPending_ = false;  // a click between two frames ends next frame
  bool mouseEndDue_ = false;
  bool realFingerListed_ = false;
  std::vector<std::pair<int, Finger>> fingers_;  // in order of going down
  std::vector<Touch> touches_;
};

}  // namespace engine
