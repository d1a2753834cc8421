/*
 * Fills the personal-information page and asks the kit for the real-name state through
 * SDKDistribute, whose answer comes back through ins. The label is written at once from ISRealName
 * as it stands and again when the answer arrives.
 */
#include "game/ui/PersonalInformationQuery.h"

#include "game/flow/MainCanvas.h"
#include "game/ui/KitRuntime.h"
#include "game/ui/SDKDistribute.h"
#include "game/ui/kit/KitTypes.h"

engine::WorldStatic<engine::Handle<PersonalInformationQuery>> PersonalInformationQuery::ins;

void PersonalInformationQuery::OnCreate() {
  ins.In(world()) = this;
  world().Service<KitRuntime>();
}

void PersonalInformationQuery::OnFirstFrame() {
  GetPersonalInformationQuery();
  if (auto* label = VersionNumber.get()) label->text = KitRuntime::ApplicationVersion();
  SDKDistribute::HandleItemClick(world(), "real_name_system", kit::items::kCheckRealName);
}

void PersonalInformationQuery::OnUpdate() {
  // Asking stops once an answer reports verified. Until then this also rewrites the identifier, so
  // a DID published after the first frame still reaches the label.
  if (!ISRealName) GetPersonalInformationQuery();
}

void PersonalInformationQuery::GetPersonalInformationQuery() {
  if (auto* label = UserDID.get()) label->text = MainCanvas::DID.In(world());
  SDKDistribute::HandleItemClick(world(), "real_name_system", kit::items::kCheckRealName);
  SetRealName();
}

void PersonalInformationQuery::SetRealName() {
  if (auto* label = RealNameState.get()) label->text = ISRealName ? kVerifiedText : kUnverifiedText;
}
