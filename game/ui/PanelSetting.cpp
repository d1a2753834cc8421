/*
 * Wires the settings buttons at the first frame and carries out their clicks. Page changes work by
 * switching linked scene objects on and off, agreements go to SDKDistribute, and web pages go to
 * the browser with the scene's addresses. The pages must be linked through SetPages before a click
 * can switch them; an object that is not there is passed over.
 */
#include "game/ui/PanelSetting.h"

#include <functional>

#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "game/framework/Utils.h"
#include "game/ui/SDKDistribute.h"
#include "game/ui/kit/KitTypes.h"

namespace Velmora::Orvel::Scripts {

namespace {

// Lets the page switches below run without their own checks when an object is missing or already
// gone.
void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.get()) o->SetActive(shown);
}

// Runs `action` on a click while the panel lives; the buttons may outlive it.
void Connect(const engine::Handle<engine::Button>& button, PanelSetting* panel,
             std::function<void(PanelSetting&)> action) {
  // The click holds a handle instead of the raw pointer and looks the panel up each time, so a
  // click after the panel's end does nothing.
  if (auto* b = button.get())
    b->AddClickListener([self = engine::Handle<PanelSetting>(panel), action = std::move(action)] {
      if (auto* p = self.get()) action(*p);
    });
}

}  // namespace

void PanelSetting::SetPages(engine::SceneObject* gameSettingPanel, engine::SceneObject* gamePrivateSettingPanel,
                            engine::SceneObject* gamePersonalInformationQuery) {
  GameSettingPanel = gameSettingPanel;
  GamePrivateSettingPanel = gamePrivateSettingPanel;
  GamePersonalInformationQuery = gamePersonalInformationQuery;
}

void PanelSetting::OnFirstFrame() {
  // The three navigation buttons share one handler and are told apart by text; each string must
  // match a branch there exactly.
  Connect(PrivateButton, this, [](PanelSetting& p) { p.OnClickPrivateButton("Private"); });
  Connect(SettingButton, this, [](PanelSetting& p) { p.OnClickPrivateButton("Setting"); });
  Connect(OutButton, this, [](PanelSetting& p) { p.OnClickPrivateButton("Out"); });
  // Both agreements use the same entry point and source name and differ just in the item they ask
  // for.
  Connect(PrivacyAgreement, this,
          [](PanelSetting& p) { SDKDistribute::HandleItemClick(p.world(), "game_settings", kit::items::kOpenPrivacyProtocol); });
  Connect(UserAgreement, this,
          [](PanelSetting& p) { SDKDistribute::HandleItemClick(p.world(), "game_settings", kit::items::kOpenUserProtocol); });
  Connect(SystemPrivileges, this,
          [](PanelSetting& p) { p.OpenWebPage("SystemPrivileges", p.webPages.systemPrivileges); });
  Connect(PersonalList, this, [](PanelSetting& p) { p.OpenWebPage("PersonalList", p.webPages.personalList); });
  Connect(PersonalDetails, this, [](PanelSetting& p) { p.OnClickPersonalDetails(); });
  Connect(SDKList, this, [](PanelSetting& p) { p.OpenWebPage("SDKList", p.webPages.sdkList); });
}

// Undoes what OnClickPersonalDetails does to the privacy-settings view, so a button wired here can
// close the personal-information page and bring the view back in one click.
void PanelSetting::StaticHideOrShow(engine::SceneObject* gameObject) {
  SetShown(GamePrivarySetting, true);
  if (gameObject) Utils::HideOrShow(*gameObject);
}

// The branches set both pages, never one alone, so the two are not left showing together. Any
// other text changes nothing.
void PanelSetting::OnClickPrivateButton(const std::string& Active) {
  if (Active == "Private") {
    SetShown(GamePrivateSettingPanel, true);
    SetShown(GameSettingPanel, false);
  } else if (Active == "Setting") {
    SetShown(GamePrivateSettingPanel, false);
    SetShown(GameSettingPanel, true);
  } else if (Active == "Out") {
    SetShown(GamePrivateSettingPanel, false);
    SetShown(GameSettingPanel, true);
    // So that it opens on the game-settings page next time.
    sceneObject().SetActive(false);
  }
}

// The view makes way first, then the page is toggled rather than simply shown: its state after the
// click depends on its state before.
void PanelSetting::OnClickPersonalDetails() {
  SetShown(GamePrivarySetting, false);
  if (auto* page = GamePersonalInformationQuery.get()) Utils::HideOrShow(*page);
}

// The page name serves the log alone; the address decides what opens.
void PanelSetting::OpenWebPage(const char* page, const std::string& address) {
  // The address is the scene's; it goes to the browser as one argument, never to a shell.
  engine::Log::Info(std::string("打开网页 ") + page + ": " + engine::Log::Printable(address));
  engine::App::OpenUrl(address);
}

}  // namespace Velmora::Orvel::Scripts
