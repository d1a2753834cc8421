/*
 * Plays a timed list of input actions through the scripted input, so the scene receives them as
 * touches and key presses. The constructor fills the list through Build(), and BeforeFrame() runs
 * the entries that have come due, in order. UI taps look up their element when they run, then
 * press now and leave the release to the following BeforeFrame() call. One finger id serves the
 * drag and the taps, so the schedule must keep them apart.
 */
#include "game/scene/PropsTour.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/kit/DialogManager.h"

using engine::Key;
using engine::Vec2;

PropsTour::PropsTour(engine::World& world, int fingerId) : world_(world), finger_(fingerId) { Build(); }

// Leaves `at` untouched and returns false if the canvas, the object or its rectangle is absent, or
// the object is inactive in the hierarchy.
bool PropsTour::CentreOf(const char* path, Vec2& at) const {
  auto* canvas = world_.Find("Canvas");
  auto* object = canvas ? canvas->FindChild(path) : nullptr;
  auto* rect = object && object->activeInHierarchy() ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  const auto r = rect->WorldRect();
  at = {r.centerX(), r.centerY()};
  return true;
}

void PropsTour::TapAt(Vec2 at) {
  world_.Service<engine::Input>().scripted().TouchDown(finger_, at);
  lift_ = true;
}

// The actions capture `this` and the input service by reference, so the tour must stay at its
// address and the world must outlive it.
void PropsTour::Build() {
  auto& in = world_.Service<engine::Input>().scripted();
  auto press = [&in](Key k) { return [&in, k] { in.PressKey(k); }; };
  auto tapKey = [&in](Key k) { return [&in, k] { in.TapKey(k); }; };
  auto tapUi = [this](const char* path) {
    return [this, path] {
      Vec2 at;
      if (CentreOf(path, at)) TapAt(at);
      else engine::Log::Warning(std::string("props tour: nothing to tap at ") + path);
    };
  };
  const Vec2 floorFrom{760, 300}, floorTo{900, 330};
  actions_ = {
      {0.4, "press on the scene", [this, &in, floorFrom] { in.TouchDown(finger_, floorFrom); }},
      {0.6, "drag over the scene", [this, &in, floorTo] { in.TouchMove(finger_, floorTo); }},
      {0.9, "release", [this, &in] { in.TouchUp(finger_); }},
      {1.0, "walk", press(Key::W)},
      {2.0, "run", press(Key::LeftShift)},
      {3.2, "jump", tapKey(Key::Space)},
      {3.8, "stop running, turn", [&in] {
         in.ReleaseKey(Key::LeftShift);
         in.PressKey(Key::D);
       }},
      {4.6, "stop", [&in] {
         in.ReleaseKey(Key::D);
         in.ReleaseKey(Key::W);
       }},
      {5.0, "truck timeline (2)", tapKey(Key::Alpha2)},
      {9.0, "scrollbar to 70%", [this] {
         Vec2 at;
         if (!CentreOf("TruckScrollbar", at)) return;
         // A bar starting at x = 100 and 400 wide is tapped at 100 + 0.7 * 400 = 380.
         if (auto* bar = world_.Find("Canvas")->FindChild("TruckScrollbar"))
           at.x = bar->GetComponent<engine::RectTransform>()->WorldRect().x +
                  0.7f * bar->GetComponent<engine::RectTransform>()->WorldRect().width;
         TapAt(at);
       }},
      {10.0, "reset the scrollbar", tapUi("Reset")},
      {11.0, "login", tapUi("Login")},
      {12.0, "confirm the login dialog", [this] {
         auto* dialog = DialogManager::instance(world_)->current();
         auto* ok = dialog && dialog->OKButton ? dialog->OKButton->sceneObject().GetComponent<engine::RectTransform>()
                                               : nullptr;
         if (!ok) {
           engine::Log::Warning("props tour: no login dialog to confirm");
           return;
         }
         const auto r = ok->WorldRect();
         TapAt({r.centerX(), r.centerY()});
       }},
      {13.0, "camera timeline (1)", tapKey(Key::Alpha1)},
      {21.5, "done", [] {}},
  };
}

void PropsTour::BeforeFrame() {
  // Lifting before new actions run keeps a tap down for one whole frame.
  if (lift_) {
    world_.Service<engine::Input>().scripted().TouchUp(finger_);
    lift_ = false;
  }
  const double now = world_.clock().time();
  if (startedAt_ < 0) startedAt_ = now;
  // Stops at the first entry not yet due, so times must ascend. After a long frame several entries
  // run in one call.
  while (next_ < actions_.size() && now - startedAt_ >= actions_[next_].at) {
    const Action& a = actions_[next_++];
    engine::Log::Info("props tour: " + a.what);
    a.act();
  }
}
