/*
 * Feeds hand-made SDL events to a LiveInputQueue and checks the engine events that a
 * LiveInputSource polls from it. The tests cover the change from SDL's coordinates, buttons, keys
 * and finger ids to the engine's, and which events are dropped on the way. No window is needed,
 * since Push is given the window size with each event.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LiveInputSource.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

constexpr int kW = 800, kH = 600;

// A value of SDL_TOUCH_MOUSEID in which marks an event that SDL made up from a touch; the default
// 0 stands for an ordinary mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top-left corner, not as
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// Pushes the whole list before a single poll, so the result shows the order across events. The
// queue keeps its state between calls.
std::vector<InputEvent> Feed(LiveInputQueue& queue, std::initializer_list<SDL_Event> events) {
  for (const auto& e : events) queue.Push(e, kW, kH);
  std::vector<InputEvent> out;
  // The queue lives on the test's stack, so the shared pointer gets a deleter that does nothing.
  LiveInputSource(std::shared_ptr<LiveInputQueue>(&queue, [](LiveInputQueue*) {})).Poll(out);
  return out;
}

}  // namespace

TEST(LiveInput, MouseButtonsArriveWithTheirPositionFlippedToBottomLeftOrigin) {
  LiveInputQueue queue;
  auto events = Feed(queue, {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0), MouseButton(SDL_MOUSEBUTTONUP, 10, 600),
                             MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)});
  // Every button event is preceded by a move to its position, so three inputs make six events.
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].type, Type::MouseMove);
  EXPECT_EQ(events[0].position, Vec2(10, 600));  // the window's top edge is the screen's top
  EXPECT_EQ(events[1].type, Type::MouseDown);
  EXPECT_EQ(events[1].button, 0);
  EXPECT_EQ(events[2].position, Vec2(10, 0));
  EXPECT_EQ(events[3].type, Type::MouseUp);
  // SDL numbers the right button 3, the engine 1.
  EXPECT_EQ(events[5].button, 1);
  EXPECT_TRUE(Feed(queue, {}).empty()) << "a poll drains the queue";
}

TEST(LiveInput, MouseEventsSynthesisedFromTouchesAreNotCountedTwice) {
  LiveInputQueue queue;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = SDL_TOUCH_MOUSEID;
  auto events = Feed(queue, {MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), motion,
                             Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::TouchDown);
  // x is 0.5 * 800 = 400, and y counts from the bottom: 600 - 0.25 * 600 = 450.
  EXPECT_EQ(events[0].position, Vec2(400, 450));
}

TEST(LiveInput, FingersGetTheLowestFreeSmallIds) {
  LiveInputQueue queue;
  // Finger 1001 gets id 0 and 2002 gets 1. Lifting 1001 frees 0 for 3003, while 2002 keeps its 1
  // to the end.
  auto events = Feed(queue, {Finger(SDL_FINGERDOWN, 1001, 0, 0), Finger(SDL_FINGERDOWN, 2002, 1, 1),
                             Finger(SDL_FINGERUP, 1001, 0, 0), Finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f),
                             Finger(SDL_FINGERMOTION, 2002, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 9999, 0, 0)});
  ASSERT_EQ(events.size(), 5u);  // the unknown finger's motion is dropped
  EXPECT_EQ(events[0].fingerId, 0);
  EXPECT_EQ(events[1].fingerId, 1);
  EXPECT_EQ(events[2].type, Type::TouchUp);
  EXPECT_EQ(events[2].fingerId, 0);
  EXPECT_EQ(events[3].fingerId, 0);  // reused once free
  EXPECT_EQ(events[4].type, Type::TouchMove);
  EXPECT_EQ(events[4].fingerId, 1);
}

TEST(LiveInput, KeysMapToEngineKeysAndRepeatsAreIgnored) {
  LiveInputQueue queue;
  auto events = Feed(queue, {KeyEvent(SDL_KEYDOWN, SDLK_w), KeyEvent(SDL_KEYDOWN, SDLK_w, 1), KeyEvent(SDL_KEYUP, SDLK_w),
                             KeyEvent(SDL_KEYDOWN, SDLK_2), KeyEvent(SDL_KEYDOWN, SDLK_LEFT),
                             KeyEvent(SDL_KEYDOWN, SDLK_F7)});
  // Six inputs leave four events: the repeated W and F7, which yields no event, are missing.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, Type::KeyDown);
  EXPECT_EQ(events[0].key, Key::W);
  EXPECT_EQ(events[1].type, Type::KeyUp);
  EXPECT_EQ(events[2].key, Key::Alpha2);
  EXPECT_EQ(events[3].key, Key::LeftArrow);
}

TEST(LiveInput, WheelTurnsArriveInNotchesWithFlippedWheelsTurnedBack) {
  auto wheel = [](int x, int y, Uint32 direction, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
  };
  LiveInputQueue queue;
  auto events = Feed(queue, {wheel(0, -2, SDL_MOUSEWHEEL_NORMAL), wheel(1, 1, SDL_MOUSEWHEEL_FLIPPED),
                             wheel(0, 1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(events.size(), 2u) << "a wheel made up from touches is left out";
  EXPECT_EQ(events[0].type, Type::MouseWheel);
  // For a wheel event, position carries the turn and not a place on the screen, so the window
  // height plays no part in it.
  EXPECT_EQ(events[0].position, Vec2(0, -2));
  // A flipped wheel has both axes negated: (1, 1) arrives as (-1, -1).
  EXPECT_EQ(events[1].position, Vec2(-1, -1));
}
