#pragma once
// Vocabulary of the publisher's kit: its callbacks, its function groups and the
// answers the local kit can be told to give.
#include <functional>
#include <string>

namespace kit {

// Initialisation success: device, install, ss and user unique identifiers.
using InitSuccess = std::function<void(const std::string& deviceId, const std::string& installId,
                                       const std::string& ssId, const std::string& userUniqueId)>;
// Any failure: an integer code and a message.
using KitFailure = std::function<void(int code, const std::string& message)>;
// The device's real-name state.
using RealNameAnswer = std::function<void(bool isAdult, bool isRealNameVerified)>;

// The kit's function groups, each reached through its shared instance.
enum class KitGroup {
  GameSettings,
  RealName,
  Login,
  Payment,
  Ad,
  FloatBall,
  ScreenRecording,
  Feedback,
  RedeemCode,
  UserReach,
  Appreciation,
  GameEventVerification,
  ShortVideoShare,
};
const char* KitGroupName(KitGroup group);

// Item keys the game sends.
namespace items {
inline constexpr const char* kOpenPrivacyProtocol = "open_privacy_protocol";
inline constexpr const char* kOpenUserProtocol = "open_user_protocol";
inline constexpr const char* kCheckRealName = "check_if_the_real_name_authentication";
inline constexpr const char* kRealNameAuthentication = "real_name_authentication";
// The login group's own key: asks, in the kit's dialog, to sign in with the local account.
inline constexpr const char* kLogin = "login";
}  // namespace items

}  // namespace kit
