/*
 * Plays the kit's part inside the process. Initialisation and real-name queries put their
 * callbacks in a queue that Tick advances, so no answer comes unless the kit is ticked. Agreement
 * pages, toasts and the authentication screen go to the attached view during the call, while login
 * goes through the dialog manager. Groups are made on first use, and their handlers lead item keys
 * back to these same methods.
 */
#include "game/ui/kit/LocalKit.h"

#include "engine/platform/Log.h"
#include "game/ui/kit/DeviceIdentity.h"
#include "game/ui/kit/DialogManager.h"
#include "game/ui/kit/KitTexts.h"

namespace kit {

LocalKit::LocalKit(LocalKitOptions options) : options_(std::move(options)) {
  // The parameter has been moved from by now, so the path is read from the member. A log that
  // cannot be opened is reported, but the kit is still built.
  if (!options_.debugLogPath.empty() && !log_.Open(options_.debugLogPath))
    engine::Log::Error("kit debug log cannot be opened: " + options_.debugLogPath);
}

void LocalKit::Init(InitSuccess onSuccess, KitFailure onFailure) {
  // The outcome is copied at the call, so this answer needs nothing from the kit when it runs,
  // unlike the real-name answer below.
  bool ok = options_.initSucceeds;
  answers_.Post(options_.answerDelayFrames, [ok, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
    if (ok) {
      const auto& id = DeviceIdentity::Process();
      if (onSuccess) onSuccess(id.deviceId, id.installId, id.ssId, id.userUniqueId);
    } else if (onFailure) {
      onFailure(kInitFailCode, kInitFailMessage);
    }
  });
}

void LocalKit::ShowPrivacyAgreement() { ShowTextAsset("隐私协议", "privacy_agreement.txt"); }

void LocalKit::ShowUserAgreement() { ShowTextAsset("用户协议", "user_agreement.txt"); }

void LocalKit::ShowTextAsset(const char* title, const char* fileName) {
  auto text = KitTexts::Load(fileName);
  // A missing text does not stop the page: it opens with a placeholder sentence. Without a view
  // nothing is shown, but the missing text is still logged.
  if (!text) DebugLog(std::string("agreement text missing: ") + fileName);
  if (view_) view_->ShowTextPage(title, text ? *text : std::string("（协议内容暂时无法显示）"));
}

void LocalKit::QueryDeviceRealNameState(RealNameAnswer onAnswer, KitFailure onFailure) {
  // Counts the questions asked, so it rises before the answer is due and also when the answer will
  // be a failure.
  ++realNameQueries_;
  // The state is read when the answer is given, as a service would report it then.
  answers_.Post(options_.answerDelayFrames, [this, onAnswer = std::move(onAnswer), onFailure = std::move(onFailure)] {
    // If the mode goes from Unverified to Verified during the default wait of three frames, the
    // caller hears (true, true). At most one of the two callbacks runs, and an empty one is
    // skipped.
    switch (options_.realName) {
      case RealNameMode::Verified:
        if (onAnswer) onAnswer(true, true);
        break;
      case RealNameMode::Unverified:
        if (onAnswer) onAnswer(false, false);
        break;
      case RealNameMode::Fail:
        if (onFailure) onFailure(kRealNameFailCode, kRealNameFailMessage);
        break;
    }
  });
}

void LocalKit::StartRealNameAuthentication() {
  if (!view_) {
    DebugLog("real-name authentication needs a screen; none is attached");
    return;
  }
  DebugLog("real-name authentication started");
  // The screen may outlive this kit (another one installed meanwhile).
  std::weak_ptr<int> life = life_;
  view_->ShowRealNameAuthentication(
      [this, life] {
        // The captured kit pointer dangles once the kit is gone, so the token is tested before any
        // member is touched.
        if (life.expired()) return;
        // Queries already waiting in the queue will report the new state too, as they read it when
        // they are answered.
        options_.realName = RealNameMode::Verified;
        DebugLog("real-name authentication passed");
        ShowToast("实名认证成功");
      },
      [this, life] {
        if (!life.expired()) DebugLog("real-name authentication cancelled");
      });
}

void LocalKit::ShowToast(std::string_view text) {
  // Recorded before the view is looked at, so the last text and the count also cover toasts that
  // had no screen to appear on.
  lastToast_ = std::string(text);
  ++toastCount_;
  if (view_) view_->ShowToast(text);
}

void LocalKit::DebugLog(std::string_view text) { log_.Write(text); }

IKitFunctionGroup& LocalKit::Group(KitGroup group) {
  auto it = groups_.find(group);
  // Callers may keep the reference: the map owns each group through a pointer, so adding further
  // groups does not move it.
  if (it != groups_.end()) return *it->second;
  // Stays empty for groups other than the three below, which then log every key they are sent.
  LocalFunctionGroup::Handler handler;
  if (group == KitGroup::GameSettings) {
    handler = [this](std::string_view item) {
      if (item == items::kOpenPrivacyProtocol) ShowPrivacyAgreement();
      else if (item == items::kOpenUserProtocol) ShowUserAgreement();
      else return false;
      return true;
    };
  } else if (group == KitGroup::Login) {
    handler = [this](std::string_view item) {
      if (item != items::kLogin) return false;
      AskToLogIn();
      return true;
    };
  } else if (group == KitGroup::RealName) {
    // Reached directly (not through the game's own handling): the kit only notes answers.
    handler = [this](std::string_view item) {
      if (item == items::kRealNameAuthentication) {
        StartRealNameAuthentication();
      } else if (item == items::kCheckRealName) {
        // The item counts as taken at once; the log line with the state follows on a later tick.
        QueryDeviceRealNameState(
            [this](bool adult, bool verified) {
              DebugLog(std::string("real-name state: verified=") + (verified ? "true" : "false") +
                       " adult=" + (adult ? "true" : "false"));
            },
            [this](int code, const std::string& message) {
              DebugLog("real-name state failed: " + std::to_string(code) + " " + message);
            });
      } else {
        return false;
      }
      return true;
    };
  }
  auto made = std::make_unique<LocalFunctionGroup>(group, *this, std::move(handler));
  // Taken before the move, which leaves the owning pointer null.
  auto& ref = *made;
  groups_.emplace(group, std::move(made));
  return ref;
}

void LocalKit::AskToLogIn() {
  auto* dialogs = DialogManager::instance();
  // Login does not use the view, so an attached view alone is not enough to ask the question.
  if (!dialogs) {
    DebugLog("login needs a screen; none is attached");
    return;
  }
  DebugLog("login dialog shown");
  // The dialog may outlive this kit (another one installed meanwhile).
  std::weak_ptr<int> life = life_;
  dialogs->ShowDialog(
      kLoginQuestion,
      [this, life] {
        if (life.expired()) return;
        // Nothing in this class sets this back, so cancelling a later login dialog leaves the
        // player signed in.
        loggedIn_ = true;
        DebugLog("login: signed in with the local account");
        ShowToast("登录成功");
      },
      [this, life] {
        if (!life.expired()) DebugLog("login cancelled");
      });
}

void LocalKit::Tick() { answers_.Tick(); }

}  // namespace kit
