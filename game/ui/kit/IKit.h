#pragma once
// The publisher's mobile-services kit, as the game uses it. Every callback runs on the
// main thread, from Tick(), some frames after the call that asked for it.
#include <string_view>

#include "game/ui/kit/IKitFunctionGroup.h"
#include "game/ui/kit/IKitView.h"
#include "game/ui/kit/KitTypes.h"

namespace kit {

class IKit {
 public:
  virtual ~IKit() = default;

  virtual void Init(InitSuccess onSuccess, KitFailure onFailure) = 0;
  virtual void ShowPrivacyAgreement() = 0;
  virtual void ShowUserAgreement() = 0;
  virtual void QueryDeviceRealNameState(RealNameAnswer onAnswer, KitFailure onFailure) = 0;
  virtual void StartRealNameAuthentication() = 0;
  virtual void ShowToast(std::string_view text) = 0;
  // The kit's own diagnostics log, kept apart from the game's log.
  virtual void DebugLog(std::string_view text) = 0;
  // The group's shared instance, made on first use.
  virtual IKitFunctionGroup& Group(KitGroup group) = 0;

  // Once a frame on the main thread: the kit applies the answers that are due.
  virtual void Tick() = 0;
  // Where toasts and pages go; without a view they are not shown.
  virtual void SetView(IKitView* view) = 0;
  virtual IKitView* view() const = 0;
};

}  // namespace kit
