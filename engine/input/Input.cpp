/*
 * Turns a stream of input events into state that can be queried for one frame. Update runs from
 * the Input hook: it clears the last frame's edges, ages the fingers, gathers live and then
 * scripted events, lets Apply fold them in, and finally derives the held flags and the touch list.
 * The pressed-now arrays and fingers_ carry over between frames, while the edges, scroll_ and
 * touches_ are rebuilt. Queries only read the result, so they give the same answer until the next
 * Update.
 */
#include "engine/input/Input.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Key::Count and anything outside the enum throw here, since the result indexes keys_ directly.
// Apply drops such keys instead of throwing.
int KeyIndex(Key key) {
  const int i = static_cast<int>(key);
  if (i < 0 || i >= kKeyCount) throw std::out_of_range(fmt::format("input: no key {}", i));
  return i;
}
int ButtonIndex(int button) {
  if (button < 0 || button > 2) throw std::out_of_range(fmt::format("input: no mouse button {} (0..2)", button));
  return button;
}
}  // namespace

Input::Input(World& world) : world_(&world) {
  hook_ = world.AddHook(FramePhase::Input, "input", [this] { Update(); });
}

// The hook's lambda captures this, so it must not outlive the object; world_ therefore has to be
// alive here.
Input::~Input() { world_->RemoveHook(hook_); }

void Input::SetSource(std::unique_ptr<InputSource> live) { live_ = std::move(live); }

bool Input::KeyDown(Key key) const { return keys_[KeyIndex(key)].down; }
bool Input::KeyHeld(Key key) const { return keys_[KeyIndex(key)].held; }
bool Input::KeyUp(Key key) const { return keys_[KeyIndex(key)].up; }
bool Input::AnyKeyDown() const {
  return std::any_of(std::begin(keys_), std::end(keys_), [](const Edge& e) { return e.down; });
}

bool Input::MouseButtonDown(int button) const { return buttons_[ButtonIndex(button)].down; }
bool Input::MouseButtonHeld(int button) const { return buttons_[ButtonIndex(button)].held; }
bool Input::MouseButtonUp(int button) const { return buttons_[ButtonIndex(button)].up; }

// fingers_ keeps the order of going down, so front() is the oldest finger listed, even in its
// Ended frame.
Vec2 Input::pointerPosition() const { return realFingerListed_ ? touches_.front().position : mouse_; }

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Opposite keys cancel and the two sets add up: RightArrow with D gives 2, clamped to 1, while
// RightArrow with A gives 0.
float Input::Axis(std::string_view name) const {
  auto pair = [this](Key negative, Key positive) {
    return (KeyHeld(positive) ? 1.0f : 0.0f) - (KeyHeld(negative) ? 1.0f : 0.0f);
  };
  float value;
  if (name == "Horizontal")
    value = pair(Key::LeftArrow, Key::RightArrow) + pair(Key::A, Key::D);
  else if (name == "Vertical")
    value = pair(Key::DownArrow, Key::UpArrow) + pair(Key::S, Key::W);
  else
    throw std::invalid_argument(fmt::format("input: unknown axis \"{}\" (known: \"Horizontal\", \"Vertical\")", name));
  return std::clamp(value, -1.0f, 1.0f);
}

namespace {
Key NamedButtonKey(std::string_view name) {
  if (name == "Jump") return Key::Space;
  throw std::invalid_argument(fmt::format("input: unknown button \"{}\" (known: \"Jump\")", name));
}
}  // namespace

bool Input::ButtonDown(std::string_view name) const { return KeyDown(NamedButtonKey(name)); }
bool Input::ButtonHeld(std::string_view name) const { return KeyHeld(NamedButtonKey(name)); }
bool Input::ButtonUp(std::string_view name) const { return KeyUp(NamedButtonKey(name)); }

// pressedNow outlives the frame, edge does not. Press, release, press between two frames sets both
// down and up and leaves pressedNow true, so held becomes true as well.
void Input::ApplyPress(Edge& edge, bool& pressedNow, bool press) {
  if (press == pressedNow) return;  // repeats and stray releases change nothing
  pressedNow = press;
  (press ? edge.down : edge.up) = true;
}

void Input::Update() {
  for (int i = 0; i < kKeyCount; ++i) keys_[i] = Edge{};
  for (auto& b : buttons_) b = Edge{};
  // Taken before the events are applied, so BuildTouches can measure the mouse's whole movement in
  // this frame.
  mousePrevious_ = mouse_;
  scroll_ = {0, 0};
  mouseEndDue_ = mouseTouchEndPending_;
  mouseTouchEndPending_ = false;

  // Fingers reported as ended last frame are gone; a quick tap ends now.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const auto& f) { return f.second.lifted; }),
                 fingers_.end());
  // Must follow the erase: a finger turned from endPending to lifted here has to stay listed for
  // this frame, or its Ended phase would never be shown.
  for (auto& [id, f] : fingers_) {
    f.previous = f.position;
    f.began = false;
    if (f.endPending) {
      f.endPending = false;
      f.lifted = true;
    }
  }

  events_.clear();
  if (live_) live_->Poll(events_);
  // Both sources append to one list, so when each moves the mouse in the same frame the scripted
  // position is applied last and stays.
  scripted_.Poll(events_);
  if (observer_) observer_(events_);
  for (const InputEvent& e : events_) Apply(e);

  for (int i = 0; i < kKeyCount; ++i) keys_[i].held = keyPressedNow_[i];
  for (int b = 0; b < 3; ++b) buttons_[b].held = buttonPressedNow_[b];
  BuildTouches();
}

void Input::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  auto finger = [this](int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.first == id; });
    return it == fingers_.end() ? nullptr : &it->second;
  };
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: {
      const int i = static_cast<int>(e.key);
      if (i < 0 || i >= kKeyCount) return;
      ApplyPress(keys_[i], keyPressedNow_[i], e.type == T::KeyDown);
      return;
    }
    case T::MouseDown:
    case T::MouseUp:
      if (e.button < 0 || e.button > 2) return;
      ApplyPress(buttons_[e.button], buttonPressedNow_[e.button], e.type == T::MouseDown);
      return;
    case T::MouseMove:
      mouse_ = e.position;
      return;
    case T::MouseWheel:
      scroll_ += e.position;
      return;
    case T::TouchDown: {
      Finger* f = finger(e.fingerId);
      if (f && !f->lifted && !f->endPending) {  // already down: take it as a move
        f->position = e.position;
        return;
      }
      if (f) {  // the same id again before its end was reported: a new finger
        fingers_.erase(std::find_if(fingers_.begin(), fingers_.end(), [&](const auto& p) { return &p.second == f; }));
      }
      Finger fresh;
      fresh.position = fresh.previous = e.position;
      fresh.began = true;
      fingers_.emplace_back(e.fingerId, fresh);
      return;
    }
    case T::TouchMove:
      if (Finger* f = finger(e.fingerId); f && !f->lifted) f->position = e.position;
      return;
    case T::TouchUp:
      // A touch carries one phase per frame. Down and up before frame 5 sets began and endPending,
      // so it shows Began; in frame 6 Update makes it lifted and it shows Ended; frame 7 erases
      // it.
      if (Finger* f = finger(e.fingerId); f && !f->lifted && !f->endPending) {
        f->position = e.position;
        (f->began ? f->endPending : f->lifted) = true;
      }
      return;
  }
}

void Input::BuildTouches() {
  touches_.clear();
  for (const auto& [id, f] : fingers_) {
    Touch t;
    t.fingerId = id;
    t.position = f.position;
    t.deltaPosition = f.position - f.previous;
    if (f.began)
      t.phase = TouchPhase::Began;
    else if (f.lifted)
      t.phase = TouchPhase::Ended;
    else
      t.phase = t.deltaPosition == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    touches_.push_back(t);
  }
  realFingerListed_ = !touches_.empty();
  if (realFingerListed_) return;

  // No real finger: the mouse's first button is finger 0.
  const Edge& left = buttons_[0];
  Touch t;
  t.fingerId = 0;
  t.position = mouse_;
  t.deltaPosition = mouse_ - mousePrevious_;
  if (left.down) {
    t.phase = TouchPhase::Began;
    // Movement before the press was hovering, not dragging, so it is left out of the delta.
    t.deltaPosition = Vec2(0, 0);
    // Set only if the button is already up again; the next Update hands it to mouseEndDue_, which
    // then reports Ended.
    mouseTouchEndPending_ = left.up && !left.held;
  } else if (mouseEndDue_ || left.up) {
    t.phase = TouchPhase::Ended;
  } else if (left.held) {
    t.phase = t.deltaPosition == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
  } else {
    return;
  }
  touches_.push_back(t);
}

}  // namespace engine
