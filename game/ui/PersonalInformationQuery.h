#pragma once
// The personal-information page: device identifier, real-name state and version. While
// the device is not known to be real-name verified it asks the kit again every frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/TextLabel.h"

class PersonalInformationQuery : public engine::Component {
  ENGINE_COMPONENT(PersonalInformationQuery)
 public:
  static constexpr const char* kVerifiedText = "已经实名";
  static constexpr const char* kUnverifiedText = "未实名";

  // The page set up most recently in the world; empty until one is, and once it is
  // destroyed.
  static engine::WorldStatic<engine::Handle<PersonalInformationQuery>> ins;

  engine::Handle<engine::TextLabel> UserDID;
  engine::Handle<engine::TextLabel> RealNameState;
  engine::Handle<engine::TextLabel> DownloadTheChannels;  // text set by the scene
  engine::Handle<engine::TextLabel> VersionNumber;
  bool ISRealName = false;

  void GetPersonalInformationQuery();
  void SetRealName();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
};
