/*
 * Drives the settings screens with scripted taps, one step of a fixed list at a time. Build pairs
 * each step with a function that finds its target in the live scene, and BeforeFrame taps the
 * centre of that target once it is shown. A tap spans two calls, finger down and then up, with a
 * pause before the next look. The run ends as finished when the list is used up, or as failed when
 * a target stays missing too long.
 */
#include "game/ui/SettingsTour.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GeneralUI.h"
#include "game/ui/KitOverlay.h"
#include "game/ui/KitRuntime.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/PanelStart.h"

using Velmora::Orvel::Scripts::PanelSetting;
using Velmora::Orvel::Scripts::PanelStart;

namespace {

constexpr int kSettleFrames = 8;     // after a tap, before the next look
constexpr int kPatienceFrames = 300;  // a step whose target never shows fails the tour

engine::SceneObject* IfShown(engine::SceneObject* o) { return o && o->activeInHierarchy() ? o : nullptr; }

template <class C>
engine::SceneObject* IfShown(const engine::Handle<C>& h) {
  auto* c = h.get();
  return c ? IfShown(&c->sceneObject()) : nullptr;
}

}  // namespace

// The step functions capture this, so the tour must stay at the address where it was constructed.
SettingsTour::SettingsTour(engine::World& world, int fingerId) : world_(world), finger_(fingerId) { Build(); }

void SettingsTour::Build() {
  auto setting = [this] { return world_.FindObjectOfType<PanelSetting>(true); };
  // Gives back a lookup and not a button: the field is read afresh at each try, so no pointer is
  // held from one frame to the next.
  auto button = [this, setting](engine::Handle<engine::Button> PanelSetting::*field) {
    return [setting, field]() -> engine::SceneObject* {
      auto* s = setting();
      return s ? IfShown(s->*field) : nullptr;
    };
  };
  auto kitPageClose = [this]() -> engine::SceneObject* {
    auto* page = world_.Service<KitRuntime>().overlay().page();
    return page ? IfShown(page->FindChild("Card/Close")) : nullptr;
  };
  auto startGear = [this]() -> engine::SceneObject* {
    auto* start = world_.FindObjectOfType<PanelStart>();
    return start ? IfShown(start->sceneObject().FindChild("SettingGear")) : nullptr;
  };
  auto personalBack = [setting]() -> engine::SceneObject* {
    auto* s = setting();
    return s ? IfShown(s->sceneObject().FindChild("Card/PersonalInformationPage/Back")) : nullptr;
  };
  auto soundSwitch = [setting](const char* name) {
    return [setting, name]() -> engine::SceneObject* {
      auto* s = setting();
      return s ? IfShown(s->sceneObject().FindChild(std::string("Card/GameSettingPanel/") + name)) : nullptr;
    };
  };
  // Order matters, since later steps need what earlier ones opened: SystemPrivileges sits on a
  // page that starts inactive. The sound and music steps tap toggles, so their names hold only if
  // both start switched on.
  steps_ = {
      {"open the settings from the start screen", startGear},
      {"sound off", soundSwitch("SoundSwitch")},
      {"music off", soundSwitch("MusicSwitch")},
      {"privacy agreement", button(&PanelSetting::PrivacyAgreement)},
      {"close the kit's page", kitPageClose},
      {"user agreement", button(&PanelSetting::UserAgreement)},
      {"close the kit's page", kitPageClose},
      {"personal information", button(&PanelSetting::PersonalDetails)},
      {"back from personal information", personalBack},
      {"privacy settings", button(&PanelSetting::PrivateButton)},
      {"system privileges web page", button(&PanelSetting::SystemPrivileges)},
      {"personal information list web page", button(&PanelSetting::PersonalList)},
      {"SDK list web page", button(&PanelSetting::SDKList)},
      {"back to the game settings", button(&PanelSetting::SettingButton)},
      {"music on", soundSwitch("MusicSwitch")},
      {"sound on", soundSwitch("SoundSwitch")},
      {"close the settings", button(&PanelSetting::OutButton)},
  };
}

void SettingsTour::BeforeFrame() {
  auto& input = world_.Service<engine::Input>().scripted();
  // The release comes before the finished and failed checks and takes up the whole call, so each
  // press is lifted on the call after it.
  if (lift_) {
    input.TouchUp(finger_);
    lift_ = false;
    return;
  }
  if (finished_ || failed_) return;
  // With 8 settle frames, a tap on call 0 is lifted on call 1, calls 2 to 9 count down and call 10
  // looks again.
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (step_ == steps_.size()) {
    finished_ = true;
    engine::Log::Info("autoplay-settings: done");
    return;
  }
  // The how-to-play page opens by itself on the first start and covers everything.
  if (auto* general = world_.FindObjectOfType<GeneralUI>(); general && general->Details && general->Details->activeSelf()) {
    // Neither step_ nor waited_ changes here, so closing this page uses up no step and none of the
    // current step's patience.
    if (auto* out = IfShown(general->OutButton)) {
      engine::Log::Info("autoplay-settings: close the how-to-play page");
      const auto r = out->GetComponent<engine::RectTransform>()->WorldRect();
      input.TouchDown(finger_, {r.centerX(), r.centerY()});
      lift_ = true;
      wait_ = kSettleFrames;
    }
    return;
  }
  const Step& step = steps_[step_];
  engine::SceneObject* target = step.target();
  auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) {
    // Only looks that find no target count, so the tour fails on the 301st such look for one step.
    if (++waited_ > kPatienceFrames) {
      engine::Log::Error("autoplay-settings: gave up waiting for: " + step.what);
      failed_ = true;
    }
    return;
  }
  engine::Log::Info("autoplay-settings: tap " + step.what);
  const auto r = rect->WorldRect();
  input.TouchDown(finger_, {r.centerX(), r.centerY()});
  lift_ = true;
  wait_ = kSettleFrames;
  waited_ = 0;
  ++step_;
}
