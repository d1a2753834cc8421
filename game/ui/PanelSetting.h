#pragma once
// The settings panel: a game-settings page and a privacy-settings page, the two
// agreement pages of the kit, three web pages opened in the browser, and the
// personal-information page. It is opened by buttons wired to StaticHideOrShow (no code
// shows it by its id); "Out" closes it and resets it to the game-settings page.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseUiPanel.h"
#include "game/framework/Panel.h"
#include "game/ui/SettingsWebPages.h"

namespace Velmora::Orvel::Scripts {

class PanelSetting : public BaseUiPanel<Panel> {
  ENGINE_COMPONENT(PanelSetting)
 public:
  engine::Handle<engine::Button> PrivateButton;
  engine::Handle<engine::Button> SettingButton;
  engine::Handle<engine::Button> OutButton;
  engine::Handle<engine::Button> PrivacyAgreement;
  engine::Handle<engine::Button> UserAgreement;
  engine::Handle<engine::Button> SystemPrivileges;
  engine::Handle<engine::Button> PersonalList;
  engine::Handle<engine::Button> PersonalDetails;
  engine::Handle<engine::Button> SDKList;

  // Not touched by the panel's own operations.
  engine::Handle<engine::SceneObject> SystemPrivilegesWindow;
  engine::Handle<engine::SceneObject> PersonalListWindow;
  engine::Handle<engine::SceneObject> SDKListWindow;
  engine::Handle<engine::SceneObject> GameSetting;

  // The privacy-settings view: hidden while the personal-information page is shown.
  engine::Handle<engine::SceneObject> GamePrivarySetting;

  // Addresses of the three web pages, set by the scene.
  SettingsWebPages webPages;

  Panel type() const override { return Panel::Setting; }

  // For buttons wired in the scene: shows the privacy-settings view, then toggles `gameObject`.
  void StaticHideOrShow(engine::SceneObject* gameObject);

  // The pages the scene links (private in use: only the panel switches them).
  void SetPages(engine::SceneObject* gameSettingPanel, engine::SceneObject* gamePrivateSettingPanel,
                engine::SceneObject* gamePersonalInformationQuery);

  void OnFirstFrame() override;

 private:
  void OnClickPrivateButton(const std::string& Active);
  void OnClickPersonalDetails();
  void OpenWebPage(const char* page, const std::string& address);

  engine::Handle<engine::SceneObject> GameSettingPanel;
  engine::Handle<engine::SceneObject> GamePrivateSettingPanel;
  engine::Handle<engine::SceneObject> GamePersonalInformationQuery;
};

}  // namespace Velmora::Orvel::Scripts
