/*
 * Queues input events made by code and hands them over in one batch. Calls record the new key,
 * button, mouse or finger state here and append an event to pending_, which Poll empties into the
 * caller's list. The recorded state changes at the call, not at Poll, so IsKeyPressed and its like
 * may be ahead of what the reader of the events has seen.
 */
#include "engine/input/ScriptedInputSource.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

namespace {
int CheckedKey(Key key) {
  const int i = static_cast<int>(key);
  if (i < 0 || i >= kKeyCount) throw std::logic_error(fmt::format("scripted input: no key {}", i));
  return i;
}
int CheckedButton(int button) {
  if (button < 0 || button > 2) throw std::logic_error(fmt::format("scripted input: no mouse button {}", button));
  return button;
}
}  // namespace

void ScriptedInputSource::PressKey(Key key) {
  bool& held = keys_[CheckedKey(key)];
  // A repeat queues nothing, so presses and releases of one key strictly alternate in the events.
  if (held) return;
  held = true;
  pending_.push_back(InputEvent::KeyPressed(key));
}

void ScriptedInputSource::ReleaseKey(Key key) {
  bool& held = keys_[CheckedKey(key)];
  if (!held) return;
  held = false;
  pending_.push_back(InputEvent::KeyReleased(key));
}

void ScriptedInputSource::TapKey(Key key) {
  PressKey(key);
  ReleaseKey(key);
}

bool ScriptedInputSource::IsKeyPressed(Key key) const { return keys_[CheckedKey(key)]; }

void ScriptedInputSource::MouseDown(int button) {
  bool& held = buttons_[CheckedButton(button)];
  if (held) return;
  held = true;
  pending_.push_back(InputEvent::MousePressed(button));
}

void ScriptedInputSource::MouseUp(int button) {
  bool& held = buttons_[CheckedButton(button)];
  if (!held) return;
  held = false;
  pending_.push_back(InputEvent::MouseReleased(button));
}

void ScriptedInputSource::MoveMouse(Vec2 position) {
  mouse_ = position;
  pending_.push_back(InputEvent::MouseMoved(position));
}

void ScriptedInputSource::ScrollWheel(Vec2 notches) { pending_.push_back(InputEvent::WheelScrolled(notches)); }

void ScriptedInputSource::TouchDown(int fingerId, Vec2 position) {
  // emplace both tests and records: for a finger already down it changes nothing, and the throw
  // comes before an event is queued.
  if (!fingers_.emplace(fingerId, position).second)
    throw std::logic_error(fmt::format("scripted input: finger {} is already down", fingerId));
  pending_.push_back(InputEvent::TouchStarted(fingerId, position));
}

void ScriptedInputSource::TouchMove(int fingerId, Vec2 position) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) throw std::logic_error(fmt::format("scripted input: finger {} is not down", fingerId));
  it->second = position;
  pending_.push_back(InputEvent::TouchMoved(fingerId, position));
}

void ScriptedInputSource::TouchUp(int fingerId) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) throw std::logic_error(fmt::format("scripted input: finger {} is not down", fingerId));
  // The last recorded position has to be read before erase invalidates the iterator.
  pending_.push_back(InputEvent::TouchEnded(fingerId, it->second));
  fingers_.erase(it);
}

void ScriptedInputSource::ReleaseAll() {
  // Goes through the normal release calls, so only held keys and buttons queue events. Each
  // TouchUp removes one entry, which ends the finger loop.
  for (int i = 0; i < kKeyCount; ++i) ReleaseKey(static_cast<Key>(i));
  for (int b = 0; b < 3; ++b) MouseUp(b);
  while (!fingers_.empty()) TouchUp(fingers_.begin()->first);
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& events) {
  // Appends rather than assigns, because events may already hold those of a source polled earlier.
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace engine
