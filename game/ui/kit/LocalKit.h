#pragma once
// The kit as it runs on a desktop: identifiers made up for this process, answers chosen
// by options, pages and its authentication screen drawn by the game's UI through a view.
#include <map>
#include <memory>
#include <string>

#include "game/ui/kit/IKit.h"
#include "game/ui/kit/KitAnswerQueue.h"
#include "game/ui/kit/KitDebugLog.h"
#include "game/ui/kit/LocalFunctionGroup.h"
#include "game/ui/kit/LocalKitOptions.h"

namespace kit {

class LocalKit : public IKit {
 public:
  static constexpr int kInitFailCode = 1001;
  static constexpr const char* kInitFailMessage = "initialisation refused by the local kit settings";
  static constexpr int kRealNameFailCode = 2001;
  static constexpr const char* kRealNameFailMessage = "real-name service unavailable";
  static constexpr const char* kLoginQuestion = "使用本机账号登录游戏？";

  explicit LocalKit(LocalKitOptions options = {});

  void Init(InitSuccess onSuccess, KitFailure onFailure) override;
  void ShowPrivacyAgreement() override;
  void ShowUserAgreement() override;
  void QueryDeviceRealNameState(RealNameAnswer onAnswer, KitFailure onFailure) override;
  void StartRealNameAuthentication() override;
  void ShowToast(std::string_view text) override;
  void DebugLog(std::string_view text) override;
  IKitFunctionGroup& Group(KitGroup group) override;
  void Tick() override;
  void SetView(IKitView* view) override { view_ = view; }
  IKitView* view() const override { return view_; }

  const LocalKitOptions& options() const { return options_; }
  // The state the next answers report (answers are worked out when they are given).
  RealNameMode realNameMode() const { return options_.realName; }
  void SetRealNameMode(RealNameMode mode) { options_.realName = mode; }
  int realNameQueries() const { return realNameQueries_; }
  std::size_t pendingAnswers() const { return answers_.pending(); }
  const std::string& lastToast() const { return lastToast_; }
  int toastCount() const { return toastCount_; }
  KitDebugLog& debugLog() { return log_; }
  // Whether the player confirmed the login dialog.
  bool loggedIn() const { return loggedIn_; }
  // Whether a group's shared instance has been made.
  bool HasGroup(KitGroup group) const { return groups_.count(group) != 0; }

 private:
  void ShowTextAsset(const char* title, const char* fileName);
  void AskToLogIn();

  LocalKitOptions options_;
  KitDebugLog log_;
  KitAnswerQueue answers_;
  IKitView* view_ = nullptr;
  std::map<KitGroup, std::unique_ptr<LocalFunctionGroup>> groups_;
  int realNameQueries_ = 0;
  std::string lastToast_;
  int toastCount_ = 0;
  bool loggedIn_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // watched by screens that call back
};

}  // namespace kit
