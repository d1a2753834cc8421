/*
 * Plays the bot's part one step per call, reading the scene afresh each time and answering with
 * scripted touches of one finger. Starting a game and pausing it are small state machines whose
 * progress lives in the object, so a gesture spans several calls. Both share the tap mechanism: a
 * press in one call is lifted at the beginning of the next, before anything else is looked at.
 * Whatever is not yet on screen is waited for by returning false and trying again.
 */
#include "game/ui/AutoplayGestures.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/MainCanvas.h"
#include "game/ui/AgeNotice.h"
#include "game/ui/GeneralUI.h"
#include "game/ui/PanelJoy.h"
#include "game/ui/PanelPause.h"
#include "game/ui/PanelPlaying.h"
#include "game/ui/PanelStart.h"
#include "game/ui/PersonalInformationQuery.h"

using namespace Velmora::Orvel::Scripts;
using engine::Vec2;

namespace {

// A whole drag takes eight calls: one press, six moves and one lift.
constexpr int kDragMoves = 6;

// The centre of an element on screen, if it is shown.
std::optional<Vec2> CentreOf(const engine::SceneObject* object) {
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  const auto r = rect->WorldRect();
  return Vec2{r.centerX(), r.centerY()};
}

// Goes through the component's own object, so an empty handle and a hidden element both give no
// point, and callers wait.
template <class C>
std::optional<Vec2> CentreOf(const engine::Handle<C>& h) {
  auto* c = h.get();
  return c ? CentreOf(&c->sceneObject()) : std::nullopt;
}

}  // namespace

std::optional<AutoplayGestures::Start> AutoplayGestures::ParseStart(std::string_view text) {
  if (text == "auto") return Start::Auto;
  if (text == "button") return Start::Button;
  if (text == "drag") return Start::ScreenDrag;
  if (text == "joy") return Start::JoyDrag;
  return std::nullopt;
}

const char* AutoplayGestures::StartName(Start start) {
  switch (start) {
    case Start::Auto: return "auto";
    case Start::Button: return "button";
    case Start::ScreenDrag: return "drag";
    case Start::JoyDrag: return "joy";
  }
  return "?";
}

AutoplayGestures::AutoplayGestures(engine::World& world, Start start, bool verified, int fingerId)
    : world_(world), start_(start), finger_(fingerId) {
  // Auto is settled here, so chosen() reports the gesture really used and TickStart never meets
  // Auto.
  if (start_ == Start::Auto) start_ = verified ? Start::ScreenDrag : Start::Button;
}

void AutoplayGestures::Tap(Vec2 at) {
  world_.Service<engine::Input>().scripted().TouchDown(finger_, at);
  liftNext_ = true;
}

// True means this call was spent on the lift, and the caller must do nothing more in it.
bool AutoplayGestures::LiftPending() {
  if (!liftNext_) return false;
  world_.Service<engine::Input>().scripted().TouchUp(finger_);
  liftNext_ = false;
  return true;
}

// The arguments count only in the call that presses; later calls go on from the stored from_ and
// by_, even if the target has moved since.
bool AutoplayGestures::Drag(Vec2 from, Vec2 by) {
  auto& input = world_.Service<engine::Input>().scripted();
  switch (step_) {
    case Step::Idle:
      from_ = from;
      by_ = by;
      input.TouchDown(finger_, from_);
      step_ = Step::Moving;
      moves_ = 0;
      return false;
    case Step::Moving: {
      ++moves_;
      // The share of the way covered: after the third move f is 0.5, and after the sixth it is 1,
      // so the finger ends exactly at from_ + by_.
      const float f = static_cast<float>(moves_) / kDragMoves;
      input.TouchMove(finger_, {from_.x + by_.x * f, from_.y + by_.y * f});
      if (moves_ >= kDragMoves) step_ = Step::Up;
      return false;
    }
    case Step::Up:
      input.TouchUp(finger_);
      ResetGesture();
      return true;
  }
  return false;
}

bool AutoplayGestures::TickStart() {
  // Once set, started_ stays set, so later calls do nothing but lift a finger left down.
  if (LiftPending() || started_) return started_;
  auto* main = world_.FindObjectOfType<MainCanvas>();
  // Waiting for Idle matters: the game may begin in mid-drag, and the finger must be lifted before
  // the start is reported.
  if (main && main->GameState == Game::GamePlaying && step_ == Step::Idle) return started_ = true;
  if (step_ != Step::Idle) {  // a drag under way
    Drag(from_, by_);
    return false;
  }
  auto* start = world_.FindObjectOfType<PanelStart>();
  if (!start) return false;  // the start screen is not up yet
  // The how-to-play page opens over everything on the first start: read, then closed.
  if (auto* general = world_.FindObjectOfType<GeneralUI>(); general && general->Details && general->Details->activeSelf()) {
    if (auto at = CentreOf(general->OutButton)) Tap(*at);
    return false;
  }

  switch (start_) {
    case Start::Auto:
    case Start::Button:
      if (auto at = CentreOf(start->ButtonStart)) Tap(*at);
      break;
    case Start::JoyDrag: {
      auto* joy = world_.FindObjectOfType<PanelJoy>();
      // This only begins the drag; the branch for a drag under way carries it on. If the game has
      // not begun by its end, a new drag follows.
      if (auto at = joy ? CentreOf(&joy->sceneObject()) : std::nullopt) Drag(*at, {120, 40});
      break;
    }
    case Start::ScreenDrag: {
      // A person closes the age notice first, then waits for the card to read verified.
      if (auto* age = start->Age.get(); age && age->activeSelf()) {
        auto* notice = age->GetComponent<AgeNotice>();
        if (auto at = notice ? CentreOf(notice->closeButton) : std::nullopt) Tap(*at);
        break;
      }
      auto* page = PersonalInformationQuery::ins.In(world_).get();
      if (!page || !page->RealNameState || page->RealNameState->text != PersonalInformationQuery::kVerifiedText) break;
      // Somewhere the start screen itself is under the finger.
      auto& ui = world_.Service<engine::UiSystem>();
      const float w = ui.screenWidth(), h = ui.screenHeight();
      for (Vec2 p : {Vec2{w * 0.8f, h * 0.45f}, Vec2{w * 0.75f, h * 0.6f}, Vec2{w * 0.9f, h * 0.3f},
                     Vec2{w * 0.6f, h * 0.35f}}) {
        // The hit must be the start panel's own object, so a point covered by another element is
        // passed over for the next. On a 1280 by 720 screen the first point is (1024, 324), and
        // the drag runs 192 to the left.
        if (ui.Raycast(p.x, p.y) == &start->sceneObject()) {
          Drag(p, {-w * 0.15f, 0});
          break;
        }
      }
      break;
    }
  }
  return false;
}

// The phase only moves forward: tap pause, wait, tap the way out, done. The call after the last
// tap lifts the finger and still returns false; the one after that returns true.
bool AutoplayGestures::TickPause(int frames, bool restart) {
  if (LiftPending()) return false;
  switch (pausePhase_) {
    case 0: {
      auto* playing = world_.FindObjectOfType<PanelPlaying>();
      if (auto at = playing ? CentreOf(playing->btn_pause) : std::nullopt) {
        Tap(*at);
        pausePhase_ = 1;
      }
      return false;
    }
    case 1:  // wait with the pause panel open
      if (world_.FindObjectOfType<PanelPause>()) {
        pauseSeen_ = true;
        // Counts only calls that find the panel, so a slow opening does not shorten the wait.
        if (++pauseWait_ >= frames) pausePhase_ = 2;
      }
      return false;
    case 2: {
      auto* pause = world_.FindObjectOfType<PanelPause>();
      if (auto at = pause ? CentreOf(restart ? pause->btn_restart : pause->btn_resume) : std::nullopt) {
        Tap(*at);
        pausePhase_ = 3;
      }
      return false;
    }
    default:
      return true;
  }
}
