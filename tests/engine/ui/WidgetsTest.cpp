/*
 * Checks buttons, scrollbars and joysticks by feeding scripted touches and mouse input through the
 * input layer. The Widgets fixture holds the scene and the input source; a test sets input, runs a
 * frame so that the UI handles it, then reads the widget's state. JoystickTest adds a joystick
 * with its ring and knob. The canvas scale is 1, so touch positions, canvas units and pixels are
 * the same numbers.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Scrollbar.h"
#include "support/Gestures.h"

using engine::Vec2;

namespace {

// Drives the UI through the input layer, a frame at a time, as a player would.
struct Widgets : testing::Test {
  // Declaration order matters: the canvas and the input source both come from this scene's world.
  UiTestScene s;
  engine::SceneObject* canvas = s.MakeCanvas();
  engine::ScriptedInputSource& input = s.world.Service<engine::Input>().scripted();

  void Frame() { s.world.Step(1.0 / 60); }
  void Tap(Vec2 p, int finger = 1) {
    // The gesture helper decides how many frames it needs and calls back to run them, so Tap must
    // not be wrapped in extra frames to take effect.
    test_support::Gestures(input, [this](int n) { for (int i = 0; i < n; ++i) Frame(); }, finger).Tap(p);
  }
};

}  // namespace

TEST_F(Widgets, ButtonClicksOnTapAndShowsItsPressedLook) {
  auto* o = s.MakeBox("start", canvas, 100, 100, 200, 80, false);
  auto* button = o->AddComponent<engine::Button>();
  auto* image = o->AddComponent<engine::Image>();  // added after the button, still its look
  int clicks = 0;
  button->AddClickListener([&] { ++clicks; });
  input.TouchDown(1, {150, 120});
  Frame();
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(image->DrawColor(), button->pressedColor);
  // A press alone only changes the look; the click comes with the release.
  EXPECT_EQ(clicks, 0);
  input.TouchUp(1);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
  EXPECT_EQ(image->DrawColor(), button->normalColor);
  Tap({10, 10});  // outside
  EXPECT_EQ(clicks, 1);

  // The mouse is touch 0 for the UI.
  input.MoveMouse({150, 120});
  input.MouseDown(0);
  Frame();
  input.MouseUp(0);
  Frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, NonInteractableButtonTakesNoClicksAndBlocksWhatIsBehind) {
  auto* back = s.MakeBox("back", canvas, 0, 0, 500, 500);
  auto* behind = back->AddComponent<engine::Button>();
  auto* o = s.MakeBox("front", canvas, 100, 100, 200, 80);
  auto* button = o->AddComponent<engine::Button>();
  int clicks = 0, behindClicks = 0;
  button->AddClickListener([&] { ++clicks; });
  behind->AddClickListener([&] { ++behindClicks; });
  button->interactable = false;
  Tap({150, 120});
  // A direct call is refused as well, so interactable guards the click itself and not just the
  // touch path.
  button->Click();
  EXPECT_EQ(clicks, 0);
  // The disabled front button still takes the touch. Passing it on would click a button the player
  // sees as covered.
  EXPECT_EQ(behindClicks, 0);
  EXPECT_EQ(o->GetComponent<engine::Image>()->DrawColor(), button->disabledColor);
  button->interactable = true;
  Tap({150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, AThrowingClickListenerIsLoggedAndTheOthersStillRun) {
  // Must exist before the tap for the error to be captured.
  engine::LogCapture capture;
  auto* button = s.MakeBox("b", canvas, 0, 0, 100, 100)->AddComponent<engine::Button>();
  int after = 0;
  button->AddClickListener([] { throw std::runtime_error("boom"); });
  const auto id = button->AddClickListener([&] { ++after; });
  Tap({50, 50});
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "boom"));
  // The counting listener was added after the throwing one, so it runs only if the exception is
  // caught per listener.
  EXPECT_EQ(after, 1);
  button->RemoveClickListener(id);
  Tap({50, 50});
  // The throwing listener is still registered and runs again; only the removed one stays silent.
  EXPECT_EQ(after, 1);
}

TEST_F(Widgets, ScrollbarValueDrivesTheHandleAndFollowsADrag) {
  auto* bar = s.MakeBox("bar", canvas, 0, 0, 1000, 40);
  auto* area = s.world.CreateObject("area", bar);
  area->AddComponent<engine::RectTransform>()->StretchToParent();
  auto* handle = s.world.CreateObject("handle", area);
  auto* handleRect = handle->AddComponent<engine::RectTransform>();
  // With no size of its own, the handle gets its 200 pixels from the scrollbar: 0.2 of the
  // 1000-pixel bar.
  handleRect->sizeDelta = {0, 0};
  handle->AddComponent<engine::Image>();
  auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
  scrollbar->handleRect = handleRect;
  std::vector<float> seen;
  scrollbar->AddValueChangedListener([&](float v) { seen.push_back(v); });
  scrollbar->SetSize(0.2f);
  scrollbar->SetValue(0.5f);
  // A handle of 200 px, its start travelling over the remaining 800.
  EXPECT_NEAR(handleRect->WorldRect().x, 400, 1e-3f);
  EXPECT_NEAR(handleRect->WorldRect().width, 200, 1e-3f);
  // Clamped to 1 before listeners are told, so they hear 1 and not 7.
  scrollbar->SetValue(7);
  EXPECT_EQ(scrollbar->value(), 1);
  scrollbar->SetValueWithoutNotify(0.25f);
  // Two entries for four calls: neither SetSize nor SetValueWithoutNotify reaches the listener.
  // This is checked before the touches below, which change the value again.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1}));

  // Pressing at x = 100 puts the handle's centre there: value 0.
  input.TouchDown(1, {100, 20});
  Frame();
  EXPECT_EQ(scrollbar->value(), 0);
  input.TouchMove(1, {900, 20});  // the far end: value 1
  Frame();
  EXPECT_NEAR(scrollbar->value(), 1, 1e-5f);
  // The centre at 500 puts the handle's start at 400, and 400 / 800 = 0.5. The height of 300 is
  // far above the 40-pixel bar and plays no part.
  input.TouchMove(1, {500, 300});  // off the bar: the drag stays with it
  Frame();
  EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-5f);
  input.TouchUp(1);
  Frame();
}

namespace {

struct JoystickTest : Widgets {
  engine::Joystick* stick = nullptr;
  engine::SceneObject* ring = nullptr;
  engine::RectTransform* knob = nullptr;

  void SetUp() override {
    auto* area = s.MakeBox("JoyArea", canvas, 0, 0, 540, 800);
    area->GetComponent<engine::Image>()->color.a = 0;  // invisible, still catches touches
    ring = s.world.CreateObject("Background", area);
    auto* ringRect = ring->AddComponent<engine::RectTransform>();
    ringRect->sizeDelta = {200, 200};  // radius 100
    ring->AddComponent<engine::Image>();
    auto* knobObject = s.world.CreateObject("Handle", ring);
    knob = knobObject->AddComponent<engine::RectTransform>();
    knob->sizeDelta = {80, 80};
    knobObject->AddComponent<engine::Image>();
    stick = area->AddComponent<engine::Joystick>();
    // The joystick moves and hides these two rects, so they are set before any frame runs.
    stick->background = ringRect;
    stick->handle = knob;
  }
  Vec2 KnobCenter() const {
    auto r = knob->WorldRect();
    return {r.centerX(), r.centerY()};
  }
};

}  // namespace

TEST_F(JoystickTest, AppearsUnderTheFingerAndReportsClampedAxes) {
  // The ring was created active; it takes a frame for the joystick to hide it.
  Frame();
  EXPECT_FALSE(ring->activeSelf());  // hidden until touched
  input.TouchDown(3, {200, 300});
  Frame();
  EXPECT_TRUE(ring->activeSelf());
  auto ringRect = ring->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_NEAR(ringRect.centerX(), 200, 1e-3f);
  EXPECT_NEAR(ringRect.centerY(), 300, 1e-3f);
  // The ring is centred on the finger, so a touch that has not moved gives no direction.
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));

  struct Case {
    Vec2 finger;
    Vec2 axes;
  };
  // Axes are the finger's offset from the touch point (200, 300) divided by the radius of 100. The
  // diagonal offset (100, 100) is about 141 long, so it is scaled back to length 1, giving 0.7071
  // on each axis rather than 1 and 1.
  const Case cases[] = {
      {{250, 300}, {0.5f, 0}},         // half right
      {{200, 240}, {0, -0.6f}},        // down is negative
      {{500, 300}, {1, 0}},            // far right: clamped to the radius
      {{300, 400}, {0.70711f, 0.70711f}},  // diagonal beyond the rim keeps its direction
      {{-100, 300}, {-1, 0}},          // off the area (and the screen): still this finger's
  };
  for (const Case& c : cases) {
    input.TouchMove(3, c.finger);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-4f) << c.finger.x << "," << c.finger.y;
    EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-4f) << c.finger.x << "," << c.finger.y;
    const Vec2 k = KnobCenter();
    // The knob never leaves the ring, however far the finger goes; the small margin allows for
    // rounding.
    EXPECT_LE(glm::length(k - Vec2(200, 300)), 100 + 1e-3f);
    EXPECT_NEAR(k.x, 200 + c.axes.x * 100, 1e-2f);
  }

  input.TouchUp(3);
  Frame();
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_FALSE(stick->touched());
  EXPECT_FALSE(ring->activeSelf());
}

TEST_F(JoystickTest, IgnoresTouchesOutsideItsAreaAndASecondFinger) {
  input.TouchDown(1, {800, 1500});  // outside the area
  Frame();
  EXPECT_FALSE(stick->touched());
  input.TouchUp(1);
  Frame();

  input.TouchDown(1, {200, 300});
  Frame();
  // Finger 2 lands in the same frame as finger 1 moves, and the joystick must follow only the one
  // it started with.
  input.TouchDown(2, {100, 100});  // a second finger in the area does not take over
  input.TouchMove(1, {200, 350});
  Frame();
  EXPECT_EQ(stick->pointerId(), 1);
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
  input.TouchUp(2);
  Frame();
  // Lifting the other finger must not end the touch that holds the stick.
  EXPECT_TRUE(stick->touched());
  input.TouchUp(1);
  Frame();
  EXPECT_FALSE(stick->touched());
}

TEST_F(JoystickTest, DeactivatingTheJoystickReleasesIt) {
  input.TouchDown(1, {200, 300});
  Frame();
  input.TouchMove(1, {260, 300});
  Frame();
  EXPECT_GT(stick->Horizontal(), 0);
  stick->sceneObject().SetActive(false);
  // No frame runs in between: deactivation itself must clear the axes, or a hidden joystick would
  // go on steering.
  EXPECT_EQ(stick->Horizontal(), 0);
  EXPECT_FALSE(stick->touched());
}

namespace {

// Takes begin-drag only, like a touch area that starts the game when dragged.
class StartsOnBeginDrag : public engine::Component, public engine::BeginDragHandler {
  ENGINE_COMPONENT(StartsOnBeginDrag)
 public:
  int begun = 0;
  // Counts calls, so the test can tell one begin-drag from repeated ones.
  void OnBeginDrag(const engine::PointerEvent&) override { ++begun; }
};

}  // namespace

TEST_F(JoystickTest, KeepsSteeringWhenTheAreaAboveItTakesTheDrag) {
  // Made without an image, so it catches no touches itself. The touch lands on the joystick's
  // area, and the drag reaches this object as its parent.
  auto* area = s.MakeBox("PanelJoy", canvas, 0, 0, 1080, 1920, false);
  auto* starter = area->AddComponent<StartsOnBeginDrag>();
  // The new parent starts at the canvas origin, so the joystick's area stays where it was.
  stick->sceneObject().SetParent(area, false);
  input.TouchDown(1, {200, 300});
  Frame();
  input.TouchMove(1, {200, 380});
  Frame();
  EXPECT_EQ(starter->begun, 1);
  EXPECT_TRUE(stick->touched());
  // 80 pixels up over a radius of 100. The parent received the begin-drag, yet the joystick keeps
  // its finger and its axes.
  EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-4f);
  input.TouchUp(1);
  Frame();
  // The release must still reach the joystick after the parent has taken the drag, or the stick
  // would stay held.
  EXPECT_FALSE(stick->touched());
  EXPECT_EQ(stick->Vertical(), 0);
}
