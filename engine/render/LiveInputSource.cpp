/*
 * Translates SDL events into the engine's InputEvent values and queues them until they are
 * collected. Push takes one event with the window's size and scale and appends to pending_ in
 * order of arrival; Drain hands the batch over and empties the queue. Touches also go through
 * fingers_, which pairs SDL's finger ids with small ids and outlives a drain, until the finger
 * lifts. Events without a counterpart are dropped.
 */
#include "engine/render/LiveInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

std::optional<Key> KeyFromSdl(SDL_Keycode code) {
  // Relies on Key listing its letters in a row, as SDL does: SDLK_c becomes Key::A plus 2. The
  // digits work the same way from Alpha0.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  switch (code) {
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    default: return std::nullopt;
  }
}

std::optional<int> ButtonFromSdl(Uint8 button) {
  switch (button) {
    // SDL numbers the middle button before the right one, so subtracting 1 would swap them.
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}

}  // namespace

int LiveInputQueue::FingerIdFor(long long sdlFinger, bool create) {
  for (auto& [sdl, id] : fingers_)
    if (sdl == sdlFinger) return id;
  if (!create) return -1;
  // Takes the lowest id not in use: with 0 and 1 down, lifting 0 lets the next finger have 0 while
  // the other keeps 1.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_.emplace_back(sdlFinger, id);
  return id;
}

void LiveInputQueue::Push(const SDL_Event& e, int windowWidth, int windowHeight, float pixelsPerPoint) {
  // SDL measures y down from the top in window points; the queue holds pixels with y going up. At
  // height 600 and scale 2, point (50, 100) becomes (100, 1000).
  auto flip = [windowHeight, pixelsPerPoint](float x, float y) {
    return Vec2{x, static_cast<float>(windowHeight) - y} * pixelsPerPoint;
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;  // held keys stay held; repeats are not new presses
      if (auto key = KeyFromSdl(e.key.keysym.sym))
        pending_.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyPressed(*key) : InputEvent::KeyReleased(*key));
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers report themselves
      pending_.push_back(InputEvent::MouseMoved(flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      auto button = ButtonFromSdl(e.button.button);
      if (!button) return;
      // The press happens where the button is, even without a motion event before it.
      pending_.push_back(InputEvent::MouseMoved(flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
      pending_.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MousePressed(*button)
                                                      : InputEvent::MouseReleased(*button));
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports its turn with the sign reversed, so it is negated back and both
      // settings give the same direction.
      const float turn = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      pending_.push_back(InputEvent::WheelScrolled({turn * static_cast<float>(e.wheel.x), turn * static_cast<float>(e.wheel.y)}));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 of the window.
      Vec2 p = flip(e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
      long long sdlFinger = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        // A repeated down event would otherwise start the same touch twice.
        if (FingerIdFor(sdlFinger, false) >= 0) return;  // already down
        pending_.push_back(InputEvent::TouchStarted(FingerIdFor(sdlFinger, true), p));
        return;
      }
      int id = FingerIdFor(sdlFinger, false);
      if (id < 0) return;  // went down before the window saw it
      if (e.type == SDL_FINGERMOTION) {
        pending_.push_back(InputEvent::TouchMoved(id, p));
      } else {
        pending_.push_back(InputEvent::TouchEnded(id, p));
        // Frees the id for another finger. If the pair stayed, the same SDL finger touching again
        // would be taken as already down.
        std::erase_if(fingers_, [sdlFinger](const auto& f) { return f.first == sdlFinger; });
      }
      return;
    }
    default: return;
  }
}

void LiveInputQueue::Drain(std::vector<InputEvent>& out) {
  // Appends after whatever out already holds, so a caller that reuses the vector has to clear it
  // first.
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace engine
