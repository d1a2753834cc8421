/*
 * Offers an item key to the group's handler and writes a debug line when nobody takes it. For
 * example, "buy" sent to a payment group without a handler logs: payment_function: item "buy" is
 * not offered by the local kit.
 */
#include "game/ui/kit/LocalFunctionGroup.h"

#include <string>

#include "game/ui/kit/IKit.h"

namespace kit {

LocalFunctionGroup::LocalFunctionGroup(KitGroup group, IKit& kit, Handler handler)
    : group_(group), kit_(kit), handler_(std::move(handler)) {}

void LocalFunctionGroup::HandleItem(std::string_view itemKey) {
  // A group may be made without a handler; calling the empty function would throw, so it is tested
  // first and the key goes straight to the log.
  if (handler_ && handler_(itemKey)) return;
  kit_.DebugLog(std::string(KitGroupName(group_)) + ": item \"" + std::string(itemKey) +
                "\" is not offered by the local kit");
}

const char* KitGroupName(KitGroup group) {
  switch (group) {
    case KitGroup::GameSettings: return "game_settings";
    case KitGroup::RealName: return "real_name_system";
    case KitGroup::Login: return "login_function";
    case KitGroup::Payment: return "payment_function";
    case KitGroup::Ad: return "ad";
    case KitGroup::FloatBall: return "float_ball";
    case KitGroup::ScreenRecording: return "screen_recording";
    case KitGroup::Feedback: return "feedback_system";
    case KitGroup::RedeemCode: return "redeem_code";
    case KitGroup::UserReach: return "user_reach";
    case KitGroup::Appreciation: return "appreciation_functions";
    case KitGroup::GameEventVerification: return "game_event_verification";
    case KitGroup::ShortVideoShare: return "short_video_share";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return "?";
}

}  // namespace kit
