/*
 * Drives the Input service with scripted events and checks what game code would read in the frames
 * that follow. Events given to the script take effect at the next world step, which turns them
 * into key and button edges, axis values and a list of touches. A test therefore queues events,
 * steps, and then reads; stepping again with no new events shows which states last and which are
 * gone after one frame. Misuse of the script, by contrast, throws at the call itself.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string_view>

#include "engine/core/World.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60;

// Member order matters: input refers to a service obtained from world, and script to a part of
// input, so each must be declared after the one it comes from.
class InputTest : public ::testing::Test {
 protected:
  World world;
  Input& input = world.Service<Input>();
  ScriptedInputSource& script = input.scripted();
  void Frame() { world.Step(kFrame); }
};

TEST_F(InputTest, KeyIsDownOnlyInItsFrameHeldUntilReleaseAndUpOnlyInTheReleaseFrame) {
  script.PressKey(Key::E);
  Frame();
  EXPECT_TRUE(input.KeyDown(Key::E));
  EXPECT_TRUE(input.KeyHeld(Key::E));
  EXPECT_FALSE(input.KeyUp(Key::E));

  // Held comes from the key's state and outlasts the frame, while the down edge must not repeat
  // although no release has arrived.
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_FALSE(input.KeyDown(Key::E));
    EXPECT_TRUE(input.KeyHeld(Key::E));
    EXPECT_FALSE(input.KeyUp(Key::E));
  }

  script.ReleaseKey(Key::E);
  Frame();
  EXPECT_FALSE(input.KeyDown(Key::E));
  EXPECT_FALSE(input.KeyHeld(Key::E));
  EXPECT_TRUE(input.KeyUp(Key::E));

  Frame();
  EXPECT_FALSE(input.KeyUp(Key::E));
  EXPECT_FALSE(input.KeyHeld(Key::Q));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesGiveBothEdgesInOneFrame) {
  // Both events reach the same frame. The edges record that each happened, while held shows the
  // state after the last one, so a quick tap is not lost though the key ends up released.
  script.TapKey(Key::Space);
  script.MouseDown(1);
  script.MouseUp(1);
  Frame();
  EXPECT_TRUE(input.KeyDown(Key::Space));
  EXPECT_TRUE(input.KeyUp(Key::Space));
  EXPECT_FALSE(input.KeyHeld(Key::Space));
  EXPECT_TRUE(input.ButtonDown("Jump"));
  EXPECT_TRUE(input.MouseButtonDown(1));
  EXPECT_TRUE(input.MouseButtonUp(1));
  EXPECT_FALSE(input.MouseButtonHeld(1));
  Frame();
  EXPECT_FALSE(input.KeyDown(Key::Space));
  EXPECT_FALSE(input.MouseButtonUp(1));
}

TEST_F(InputTest, MouseButtonsHaveTheSameEdgesAsKeys) {
  script.MouseDown(0);
  Frame();
  EXPECT_TRUE(input.MouseButtonDown(0));
  EXPECT_TRUE(input.MouseButtonHeld(0));
  EXPECT_FALSE(input.MouseButtonHeld(2));
  Frame();
  EXPECT_FALSE(input.MouseButtonDown(0));
  EXPECT_TRUE(input.MouseButtonHeld(0));
  script.MouseUp(0);
  Frame();
  EXPECT_TRUE(input.MouseButtonUp(0));
  EXPECT_FALSE(input.MouseButtonHeld(0));
}

TEST_F(InputTest, JumpFollowsSpace) {
  script.PressKey(Key::Space);
  Frame();
  EXPECT_TRUE(input.ButtonDown("Jump"));
  Frame();
  EXPECT_TRUE(input.ButtonHeld("Jump"));
  EXPECT_FALSE(input.ButtonDown("Jump"));
  script.ReleaseKey(Key::Space);
  Frame();
  EXPECT_TRUE(input.ButtonUp("Jump"));
}

// The name table is a plain array: a key added without a name would read as "".
TEST(KeyNames, EveryKeyHasItsOwnName) {
  // Insertion reports false for a name already present, which catches two keys sharing one. The
  // loop relies on the key values running from 0 to kKeyCount - 1.
  std::set<std::string_view> seen;
  for (int i = 0; i < kKeyCount; ++i) {
    const auto name = KeyName(static_cast<Key>(i));
    EXPECT_FALSE(name.empty()) << "key " << i;
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
  EXPECT_EQ(KeyName(Key::LeftShift), "LeftShift");
}

// Clamping has to follow the whole sum. Up, Down and W give 1 - 1 + 1 = 1; clamping Up + W to 1
// before taking off Down would give 0.
TEST_F(InputTest, AxesSumArrowsAndWasdClampedToOne) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
  };
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{Key::RightArrow}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::UpArrow}, 0, 1},
      {{Key::S}, 0, -1},
      {{Key::D, Key::W}, 1, 1},
      {{Key::RightArrow, Key::D}, 1, 0},    // both sets the same way: still 1
      {{Key::LeftArrow, Key::A}, -1, 0},
      {{Key::RightArrow, Key::A}, 0, 0},    // opposite ways cancel
      {{Key::UpArrow, Key::DownArrow, Key::W}, 0, 1},
  };
  for (const Case& c : cases) {
    for (Key k : c.held) script.PressKey(k);
    Frame();
    EXPECT_EQ(input.Axis("Horizontal"), c.horizontal) << "case with " << c.held.size() << " keys";
    EXPECT_EQ(input.Axis("Vertical"), c.vertical) << "case with " << c.held.size() << " keys";
    // Without the release and the extra frame, this case's keys would still be held in the next
    // one.
    script.ReleaseAll();
    Frame();
  }
}

TEST_F(InputTest, UnknownNamesAndButtonsAreClearErrors) {
  // Names are case-sensitive: "Horizontal" is known, "horizontal" is not.
  EXPECT_THROW(input.Axis("horizontal"), std::invalid_argument);
  EXPECT_THROW(input.ButtonDown("Fire1"), std::invalid_argument);
  EXPECT_THROW(input.MouseButtonHeld(3), std::out_of_range);
  // std::logic_error is the base of both std::invalid_argument and std::out_of_range, so this
  // check accepts either of them.
  EXPECT_THROW(script.MouseDown(-1), std::logic_error);
  try {
    input.Axis("Sideways");
    FAIL();
  } catch (const std::invalid_argument& e) {
    // The message must contain the unknown name, so that a typing error can be found from the log.
    EXPECT_NE(std::string(e.what()).find("Sideways"), std::string::npos);
  }
}

TEST_F(InputTest, ScriptedTouchGoesThroughItsPhases) {
  script.TouchDown(3, {100, 50});
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].fingerId, 3);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input.touches()[0].position, Vec2(100, 50));

  // A finger that is down and sends no event stays in the list as Stationary.
  Frame();
  EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Stationary);

  script.TouchMove(3, {110, 40});
  Frame();
  EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Moved);
  // The delta is the new position less the previous one: (110 - 100, 40 - 50) = (10, -10).
  EXPECT_EQ(input.FindTouch(3)->deltaPosition, Vec2(10, -10));

  script.TouchUp(3);
  Frame();
  // A lifted finger stays listed for one more frame, so that callers can see Ended. TouchUp takes
  // no position, so the last known one is kept.
  ASSERT_NE(input.FindTouch(3), nullptr);
  EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Ended);
  EXPECT_EQ(input.FindTouch(3)->position, Vec2(110, 40));

  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  // The script keeps track of which fingers are down and rejects a move or lift for one that is
  // not.
  EXPECT_THROW(script.TouchMove(3, {0, 0}), std::logic_error);
  EXPECT_THROW(script.TouchUp(3), std::logic_error);
}

TEST_F(InputTest, TwoFingersKeepTheirIdsInOrderOfGoingDown) {
  script.TouchDown(7, {1, 1});
  script.TouchDown(2, {2, 2});
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  // The list is ordered by when fingers went down, not by id, so 7 precedes 2. Once 7 is gone, 2
  // moves up to index 0; code following a finger should go by id, not index.
  EXPECT_EQ(input.touches()[0].fingerId, 7);
  EXPECT_EQ(input.touches()[1].fingerId, 2);
  EXPECT_THROW(script.TouchDown(7, {0, 0}), std::logic_error);
  script.TouchUp(7);
  Frame();
  EXPECT_EQ(input.FindTouch(7)->phase, TouchPhase::Ended);
  EXPECT_EQ(input.FindTouch(2)->phase, TouchPhase::Stationary);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].fingerId, 2);
}

// A finger's tap and the mouse's click (the mouse counts as finger 0) alike.
TEST_F(InputTest, APressAndReleaseBetweenTwoFramesShowBeganThenEnded) {
  const struct {
    const char* what;
    std::function<void(ScriptedInputSource&)> pressAndRelease;
  } cases[] = {
      {"a tap", [](ScriptedInputSource& s) { s.TouchDown(1, {5, 5}), s.TouchUp(1); }},
      {"a mouse click", [](ScriptedInputSource& s) { s.MouseDown(0), s.MouseUp(0); }},
  };
  // Keys can show both edges in one frame, but a touch has a single phase, so its end is held over
  // to the second frame. The third frame empties the list for the next case, which shares this
  // fixture.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.pressAndRelease(script);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
  }
}

TEST_F(InputTest, MouseCountsAsFingerZeroWhileNoRealFingerIsDown) {
  script.MoveMouse({300, 200});
  Frame();
  EXPECT_EQ(input.pointerPosition(), Vec2(300, 200));
  EXPECT_EQ(input.touchCount(), 0);  // not pressed: no pointer in the list

  script.MouseDown(0);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].fingerId, 0);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  EXPECT_FALSE(input.hasRealTouches());

  script.MoveMouse({320, 180});
  Frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.touches()[0].deltaPosition, Vec2(20, -20));

  script.TouchDown(4, {10, 10});  // a real finger takes over the list and the pointer
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].fingerId, 4);
  EXPECT_TRUE(input.hasRealTouches());
  EXPECT_EQ(input.pointerPosition(), Vec2(10, 10));
  // The mouse keeps its own position while the finger supplies the pointer, so the pointer can
  // return to (320, 180) later.
  EXPECT_EQ(input.mousePosition(), Vec2(320, 180));
  script.TouchUp(4);
  // The first frame still lists finger 4 as Ended; the second drops it and lets the mouse back in.
  Frame();
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].fingerId, 0);
  // The mouse button was held throughout, so its return is not a new press and must not show Began
  // again.
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.pointerPosition(), Vec2(320, 180));

  script.MouseUp(0);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

// A live source's events come before the script's in the same frame.
class FixedSource : public InputSource {
 public:
  std::vector<InputEvent> next;
  // Appends rather than replaces, so events already in the list survive, then clears its own store
  // so that nothing is delivered twice.
  void Poll(std::vector<InputEvent>& events) override {
    events.insert(events.end(), next.begin(), next.end());
    next.clear();
  }
};

TEST_F(InputTest, LiveSourceIsReadBeforeTheScriptAndToleratesStrayEvents) {
  auto live = std::make_unique<FixedSource>();
  // SetSource takes over ownership, so this plain pointer is kept to feed events afterwards; it is
  // usable while input holds the source.
  FixedSource* raw = live.get();
  input.SetSource(std::move(live));
  raw->next = {InputEvent::KeyReleased(Key::W),  // never pressed: ignored
               InputEvent::KeyPressed(Key::W), InputEvent::KeyPressed(Key::W),
               InputEvent::TouchMoved(9, {1, 1}), InputEvent::TouchEnded(9, {1, 1}),  // unknown finger
               InputEvent::MouseMoved({5, 6})};
  script.MoveMouse({7, 8});
  Frame();
  EXPECT_TRUE(input.KeyDown(Key::W));
  EXPECT_EQ(input.Axis("Vertical"), 1);
  EXPECT_EQ(input.touchCount(), 0);
  // Both sources move the mouse in this frame. The script's (7, 8) is handled after the live (5,
  // 6), so it decides the final position.
  EXPECT_EQ(input.pointerPosition(), Vec2(7, 8));
}

}  // namespace
}  // namespace engine
